// What each pass of a frame runs when objects change under it: the loop keeps lists of the components
// it calls and an activity flag per object, so a change made during a frame (an object switched on or
// off, moved to another parent, made or given a component) must reach the rest of that same frame as a
// walk over every object would. Also the world poses a Transform keeps between reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

using testing::Recorder;

// The loop calls only the hooks a type has: taken from the member types, through bases as well.
struct NoHooks : Component {};
// Empty bodies are enough in these types: what counts is which hooks a type overrides, not what
// they do.
struct UpdateOnly : Component {
    void update() override {}
};
// It declares no hook itself, yet has to be called for the inherited one; looking only at the
// type's own members would give 0.
struct FromUpdateOnly : UpdateOnly {};
struct LateAndFixed : Component {
    void late_update() override {}
    void fixed_update() override {}
};
// These are checked while compiling, so a wrong mask stops the build. A type's mask is the OR of
// one bit per overridden hook, and 0 means that no pass has to call it.
static_assert(Component::phases_of<NoHooks>() == 0);
static_assert(Component::phases_of<UpdateOnly>() == Component::kUpdate);
static_assert(Component::phases_of<FromUpdateOnly>() == Component::kUpdate);
static_assert(Component::phases_of<LateAndFixed>() == (Component::kLateUpdate | Component::kFixedUpdate));
// The physics delivers an event only to components whose type overrides its hook, through bases too.
struct StaysOnly : Component {
    void on_trigger_stay(physics::Collider&) override {}
};
// One hook is inherited and one is its own, and the mask must hold both: adding an override must
// not hide the base's.
struct FromStaysOnly : StaysOnly {
    void on_collision_enter(const physics::Collision&) override {}
};
struct EntersAndExits : Component {
    void on_trigger_enter(physics::Collider&) override {}
    void on_trigger_exit(physics::Collider&) override {}
};
static_assert(Component::phases_of<StaysOnly>() == Component::kTriggerStay);
static_assert(Component::phases_of<FromStaysOnly>() ==
              (Component::kTriggerStay | Component::kCollisionEnter));
static_assert(Component::phases_of<EntersAndExits>() == (Component::kTriggerEnter | Component::kTriggerExit));
static_assert((Component::kEveryPhase & Component::kCollisionEnter) != 0, "made any other way: every hook");

// Runs frames on a simulated world whose Recorder components write what happens to them into an
// event list kept outside the fixture. Tests clear that list just before the part they measure,
// then count or order the entries.
class FramePasses : public ::testing::Test {
  protected:
    FramePasses() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    // The label is taken from the object's name at this moment, and it is what events are found
    // by: a recorder on "Target" writes "Target:update".
    Recorder* recorder(GameObject* o) {
        auto* r = o->add_component<Recorder>();
        r->label = o->name();
        return r;
    }
    testing::Sim sim;
};

// One change made from inside another object's update, with what the target must do in that frame
// and the state it must be left in. The frame after it needs no field of its own, since it follows
// from these two.
struct MidFrameCase {
    const char* name;
    bool driver_first;  // the driver's update runs before the target's in the frame's order
    bool target_active_before;
    std::function<void(GameObject& target, GameObject& off_parent, GameObject& on_parent)> change;
    int target_updates;  // in the frame of the change
    bool target_active_after;
};

// The driver's update makes the change while the update pass is under way, so the outcome depends
// on whether the target's turn has already come. Each case clears the world, lets all objects
// start, applies the change in one measured frame and then runs another.
TEST_F(FramePasses, AChangeDuringAnUpdateReachesTheRestOfThatFrame) {
    // An update that already ran still counts: "switched off after it ran" expects 1, while the
    // same change ahead of the target's turn expects 0. Moving under the inactive parent and out
    // again within one update leaves the target active, so it runs once as if nothing had
    // happened.
    const std::vector<MidFrameCase> cases = {
        {"switched off later in the order", true, true,
         [](GameObject& t, GameObject&, GameObject&) { t.set_active(false); }, 0, false},
        {"switched on later in the order", true, false,
         [](GameObject& t, GameObject&, GameObject&) { t.set_active(true); }, 1, true},
        {"switched off after it ran", false, true,
         [](GameObject& t, GameObject&, GameObject&) { t.set_active(false); }, 1, false},
        {"moved under an inactive parent", true, true,
         [](GameObject& t, GameObject& off, GameObject&) { t.transform().set_parent(&off.transform()); }, 0,
         false},
        {"moved out from under an inactive parent", true, true,
         [](GameObject& t, GameObject& off, GameObject& on) {
             t.transform().set_parent(&off.transform());
             t.transform().set_parent(&on.transform());
         },
         1, true},
        {"its parent switched off", true, true,
         [](GameObject& t, GameObject&, GameObject&) {
             t.transform().parent()->game_object().set_active(false);
         },
         0, false},
        {"a component added to it", true, true,
         [](GameObject& t, GameObject&, GameObject&) { t.add_component<Recorder>()->label = "Added"; }, 1,
         true},
    };
    // Outlives the loop: the last case's driver still runs its update in the frame that destroys it.
    bool armed = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to be false before the cleanup frame below: the previous case's driver runs
        // once more there, and its callback refers to locals of an iteration that has ended.
        // Unarmed, it returns before using them.
        armed = false;
        testing::clear_events();
        // The loop walks a copy of the root list, so destroying objects cannot disturb the
        // iteration.
        for (GameObject* r : std::vector<GameObject*>(w().roots())) w().destroy(r);
        sim.frames(1);
        GameObject* on_parent = w().create_object("On");
        GameObject* off_parent = w().create_object("Off");
        off_parent->set_active(false);
        GameObject* target = nullptr;
        GameObject* driver = nullptr;
        // Creation order decides update order, so making the driver before or after the target
        // puts the change ahead of or behind the target's turn.
        if (c.driver_first) driver = w().create_object("Driver");
        target = w().create_object("Target", on_parent);
        if (!c.driver_first) driver = w().create_object("Driver");
        recorder(target);
        Recorder* d = recorder(driver);
        d->record_updates = false;
        // The callback disarms itself before making the change, so the change happens once and the
        // frame after it shows only its effect.
        d->when_update = [&](Recorder&) {
            if (!armed) return;
            armed = false;
            c.change(*target, *off_parent, *on_parent);
        };
        sim.frames(1);  // everything starts and runs once
        // The target is switched off only after the frame in which it started, so a case that
        // switches it on again measures an update and not a first start.
        target->set_active(c.target_active_before);
        testing::clear_events();
        armed = true;
        sim.frames(1);
        EXPECT_EQ(static_cast<int>(testing::count_events("Target:update")), c.target_updates);
        EXPECT_EQ(target->active_in_hierarchy(), c.target_active_after);
        EXPECT_EQ(testing::count_events("Added:update"), 0u)
            << "a component added this frame starts next frame";
        sim.frames(1);
        // The list is not cleared between the two frames, so this is a total: "switched on later
        // in the order" gives 1 + 1 = 2, "switched off after it ran" gives 1 + 0 = 1.
        EXPECT_EQ(testing::count_events("Target:update"),
                  static_cast<std::size_t>(c.target_updates) + (c.target_active_after ? 1 : 0));
    }
}

// B is made after A and is inactive when the frame begins, so a start pass working from a list
// fixed beforehand would miss it.
TEST_F(FramePasses, AStartThatSwitchesOnALaterObjectStartsItInTheSameFrame) {
    GameObject* a = w().create_object("A");
    GameObject* b = w().create_object("B");
    b->set_active(false);
    recorder(b);
    recorder(a)->when_start = [b](Recorder&) { b->set_active(true); };
    testing::clear_events();
    sim.frames(1);
    const auto events = testing::event_texts();
    // For a text that never occurred this gives the size of the list, so the first check below
    // proves that B started at all before its position is compared.
    const auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    ASSERT_LT(at("B:start"), static_cast<long>(events.size()));
    EXPECT_LT(at("B:start"), at("A:update")) << "B starts before the frame's first update";
    EXPECT_EQ(testing::count_events("B:update"), 1u);
}

TEST_F(FramePasses, ActivityFollowsTheWholeHierarchy) {
    GameObject* root = w().create_object("Root");
    GameObject* mid = w().create_object("Mid", root);
    GameObject* leaf = w().create_object("Leaf", mid);
    GameObject* other = w().create_object("Other");
    root->set_active(false);
    EXPECT_FALSE(leaf->active_in_hierarchy());
    // Mid is switched off while Root is already off, which changes nothing visible. The flag must
    // still be remembered, or switching Root on would wake Leaf.
    mid->set_active(false);
    root->set_active(true);
    EXPECT_FALSE(leaf->active_in_hierarchy()) << "its own parent is still off";
    // Leaf's own flag was never touched, so leaving the inactive branch is enough to make it
    // active.
    leaf->transform().set_parent(&other->transform());
    EXPECT_TRUE(leaf->active_in_hierarchy());
    GameObject* copy = w().instantiate(*mid);
    EXPECT_FALSE(copy->active_in_hierarchy()) << "a copy of an inactive object is inactive";
    // The old order is turned round: Leaf has left Mid, so Mid can go below it, giving Other,
    // Leaf, Mid. Switching Other then has to reach two levels down.
    mid->transform().set_parent(&leaf->transform());
    mid->set_active(true);
    other->set_active(false);
    EXPECT_FALSE(mid->active_in_hierarchy());
    other->set_active(true);
    EXPECT_TRUE(mid->active_in_hierarchy());
}

// Poses are read between the changes on purpose: each read leaves a kept pose behind, and the next
// change anywhere above must make it stale.
TEST_F(FramePasses, WorldPosesFollowEveryChangeAlongTheChain) {
    GameObject* a = w().create_object("A");
    GameObject* b = w().create_object("B", a);
    GameObject* c = w().create_object("C", b);
    GameObject* d = w().create_object("D");
    c->transform().set_local_position({0, 0, 1});
    EXPECT_EQ(c->transform().position(), Vec3(0, 0, 1));
    a->transform().set_local_position({10, 0, 0});
    EXPECT_EQ(c->transform().position(), Vec3(10, 0, 1)) << "a grandparent moved";
    b->transform().set_local_euler_angles({0, 90, 0});
    // A quarter turn about y takes B's +z to +x, so C's offset (0, 0, 1) becomes (1, 0, 0) and its
    // x is 10 + 1 = 11. The doubled scale below makes it 10 + 2 = 12.
    EXPECT_NEAR(c->transform().position().x, 11.0f, 1e-5f) << "a parent turned";
    EXPECT_NEAR(glm::dot(c->transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-5f);
    b->transform().set_local_scale({2, 2, 2});
    EXPECT_NEAR(c->transform().position().x, 12.0f, 1e-5f) << "a parent grew";
    // Placing in world terms goes through the parent's inverse, kept between reads like its matrix.
    c->transform().set_position({14, 0, 0});
    // World x 14 is 4 past B's origin at 10; turned back that is 4 along z, and halved by the
    // scale it is 2.
    EXPECT_NEAR(glm::distance(c->transform().local_position(), Vec3(0, 0, 2)), 0.0f, 1e-5f);
    a->transform().set_local_position({20, 0, 0});
    c->transform().set_position({21, 0, 0});
    // With A at 20 the distance is 21 - 20 = 1, halved to 0.5. An inverse kept from before the
    // move would give 5.5.
    EXPECT_NEAR(glm::distance(c->transform().local_position(), Vec3(0, 0, 0.5f)), 0.0f, 1e-5f)
        << "after a grandparent moved";
    EXPECT_NEAR(glm::distance(b->transform().inverse_transform_point({20, 0, 0}), Vec3(0)), 0.0f, 1e-5f);
    a->transform().set_local_position({10, 0, 0});
    c->transform().set_local_position({0, 0, 1});
    d->transform().set_local_position({0, 5, 0});
    // Passing false keeps the local pose, so C lands at (0, 5, 0) + (0, 0, 1) and B's turn and
    // scale no longer apply to it.
    c->transform().set_parent(&d->transform(), false);
    EXPECT_EQ(c->transform().position(), Vec3(0, 5, 1)) << "moved to another parent";
    EXPECT_EQ(c->transform().rotation(), Quat(1, 0, 0, 0));
    GameObject* copy = w().instantiate(*d);
    copy->transform().set_local_position({0, -5, 0});
    EXPECT_EQ(copy->transform().child(0)->position(), Vec3(0, -5, 1)) << "a copy's children follow the copy";
    EXPECT_EQ(c->transform().position(), Vec3(0, 5, 1)) << "and the original's stay";
}

}  // namespace
}  // namespace trackbed::engine
