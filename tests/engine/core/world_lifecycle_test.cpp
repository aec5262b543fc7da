// The lifecycle a component sees: awake/on_enable on creation or first activation, start once before the
// first update, on_enable/on_disable with activity and enabling, and destruction at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

using testing::event_texts;
using testing::Recorder;
using Texts = std::vector<std::string>;

// Only the hooks that are not per-frame noise.
Texts lifecycle_events() {
    Texts out;
    for (const auto& t : event_texts()) {
        // Takes what follows the first colon of "label:hook". Text without a colon is kept whole,
        // because npos plus one wraps to 0.
        const auto hook = t.substr(t.find(':') + 1);
        if (hook != "update" && hook != "late" && hook != "fixed") out.push_back(t);
    }
    return out;
}

class Lifecycle : public ::testing::Test {
  protected:
    Lifecycle() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    // Adding to an active object wakes the component inside add_component, before the label is set
    // here. Until then it records under the object's name, so the tests that pass a label and
    // compare events clear the early records first.
    Recorder* recorder(GameObject* o, std::string label = {}) {
        auto* r = o->add_component<Recorder>();
        r->label = label.empty() ? o->name() : label;
        return r;
    }
    testing::Sim sim;
};

TEST_F(Lifecycle, ObjectMadeInCodeWakesAtOnceAndStartsOnceBeforeItsFirstUpdate) {
    GameObject* a = w().create_object("A");
    recorder(a);
    EXPECT_EQ(event_texts(), (Texts{"A:awake", "A:enable"})) << "adding to an active object wakes it at once";
    sim.frames(3);
    const Texts all = event_texts();
    ASSERT_GE(all.size(), 4u);
    // The first frame holds no fixed step, so update follows start directly. The comparison stops
    // after four records because later frames add more.
    EXPECT_EQ(Texts(all.begin(), all.begin() + 4), (Texts{"A:awake", "A:enable", "A:start", "A:update"}));
    EXPECT_EQ(testing::count_events("A:start"), 1u);
    EXPECT_EQ(testing::count_events("A:update"), 3u);
    EXPECT_EQ(testing::count_events("A:late"), 3u);
}

TEST_F(Lifecycle, FreshlyLoadedSceneWakesEverythingBeforeAnyStart) {
    // A's awake must already see the whole scene: later objects exist and its references are resolved.
    bool saw_whole_scene = false;
    // Set on the type rather than an object, and before the load, because the recorders are
    // created and woken inside use_fixture. A's reference to /C points at an object that comes
    // later in the file.
    Recorder::every_awake = [&](Recorder& r) {
        if (r.label == "A") saw_whole_scene = r.target && r.target->name() == "C" && r.world().find("/A/B");
    };
    sim.use_fixture({"S"}, {{"S", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "A", "target": "/C"}],
         "children": [{"name": "B", "components": [{"type": "Recorder", "label": "B"}]}]},
        {"name": "C", "components": [{"type": "Recorder", "label": "C"}, {"type": "Recorder", "label": "C2"}]}
    ]})"}});
    EXPECT_TRUE(saw_whole_scene);
    EXPECT_EQ(event_texts(), (Texts{"A:awake", "A:enable", "B:awake", "B:enable", "C:awake", "C:enable",
                                    "C2:awake", "C2:enable"}))
        << "file order, parents before children, nothing started yet";
    sim.frames(1);
    const Texts all = event_texts();
    ASSERT_GE(all.size(), 12u);
    // Skips the eight awake and enable records of the four recorders, which came before the first
    // frame.
    EXPECT_EQ(Texts(all.begin() + 8, all.begin() + 12), (Texts{"A:start", "B:start", "C:start", "C2:start"}))
        << "every start before any update";
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
    GameObject* a = w().create_object("A");
    // Switched off before the recorder is added; the other way round it would wake at once.
    a->set_active(false);
    recorder(a);
    GameObject* b = w().create_object("B", a);
    recorder(b);
    GameObject* c = w().create_object("C", a);
    c->set_active(false);
    recorder(c);
    sim.frames(2);
    EXPECT_TRUE(event_texts().empty()) << "nothing runs on an inactive object";

    a->set_active(true);
    EXPECT_EQ(event_texts(), (Texts{"A:awake", "A:enable", "B:awake", "B:enable"}))
        << "the child that is inactive itself stays asleep";
    sim.frames(1);
    EXPECT_EQ(lifecycle_events(),
              (Texts{"A:awake", "A:enable", "B:awake", "B:enable", "A:start", "B:start"}));

    // C has its own flag off and stayed asleep when A was switched on. Now its parent is active,
    // so its own switch is enough to wake it.
    c->set_active(true);
    sim.frames(1);
    EXPECT_EQ(lifecycle_events().back(), "C:start");
    const Texts mine = event_texts("C:");
    ASSERT_GE(mine.size(), 4u);
    EXPECT_EQ(Texts(mine.begin(), mine.begin() + 3), (Texts{"C:awake", "C:enable", "C:start"}));
}

TEST_F(Lifecycle, SceneObjectMarkedInactiveWakesWhenSwitchedOn) {
    sim.use_fixture({"S"}, {{"S", R"({"objects": [
        {"name": "Panel", "active": false, "components": [{"type": "Recorder"}],
         "children": [{"name": "OK", "components": [{"type": "Recorder"}]}]}
    ]})"}});
    sim.frames(1);
    EXPECT_TRUE(event_texts().empty());
    // The child has no flag of its own in the scene text and wakes with its parent. The lookup by
    // path reaches an inactive object.
    sim.object("/Panel").set_active(true);
    sim.frames(1);
    EXPECT_EQ(lifecycle_events(),
              (Texts{"Panel:awake", "Panel:enable", "OK:awake", "OK:enable", "Panel:start", "OK:start"}));
}

TEST_F(Lifecycle, SetActiveSendsDisableAndEnableToTheActiveSubtreeOnly) {
    GameObject* a = w().create_object("A");
    recorder(a);
    GameObject* b = w().create_object("B", a);
    recorder(b);
    GameObject* c = w().create_object("C", a);
    recorder(c);
    c->set_active(false);
    // Lets the starts happen before the list is cleared, so that a second start after reactivation
    // would stand out.
    sim.frames(1);
    testing::clear_events();

    a->set_active(false);
    EXPECT_EQ(event_texts(), (Texts{"A:disable", "B:disable"})) << "C was already inactive: it hears nothing";
    sim.frames(2);
    EXPECT_EQ(event_texts(), (Texts{"A:disable", "B:disable"})) << "no updates while inactive";
    a->set_active(false);  // no change, no calls
    a->set_active(true);
    sim.frames(1);
    EXPECT_EQ(lifecycle_events(), (Texts{"A:disable", "B:disable", "A:enable", "B:enable"}))
        << "no second awake or start";
    EXPECT_EQ(testing::count_events("A:update"), 1u);
    EXPECT_FALSE(c->active_in_hierarchy());
}

TEST_F(Lifecycle, SetEnabledCallsDisableAndEnableOnlyInAnActiveHierarchy) {
    GameObject* a = w().create_object("A");
    Recorder* r1 = recorder(a, "R1");
    recorder(a, "R2");
    sim.frames(1);
    testing::clear_events();

    r1->set_enabled(false);
    EXPECT_EQ(event_texts(), (Texts{"R1:disable"}));
    sim.frames(1);
    EXPECT_EQ(testing::count_events("R1:update"), 0u) << "a disabled component is not updated";
    EXPECT_EQ(testing::count_events("R2:update"), 1u) << "its neighbours are";
    r1->set_enabled(true);
    EXPECT_EQ(lifecycle_events(), (Texts{"R1:disable", "R1:enable"}));

    // On an inactive object the flag changes quietly; activation then enables what is enabled.
    a->set_active(false);
    testing::clear_events();
    // Off, on and off again leaves R1 disabled, so on activation R2 alone hears enable.
    r1->set_enabled(false);
    r1->set_enabled(true);
    r1->set_enabled(false);
    EXPECT_TRUE(event_texts().empty());
    a->set_active(true);
    EXPECT_EQ(event_texts(), (Texts{"R2:enable"}));
}

TEST_F(Lifecycle, ComponentDisabledBeforeActivationWakesButStartsOnlyWhenEnabled) {
    GameObject* a = w().create_object("A");
    a->set_active(false);
    Recorder* r = recorder(a);
    r->set_enabled(false);
    a->set_active(true);
    sim.frames(2);
    EXPECT_EQ(event_texts(), (Texts{"A:awake"})) << "awake runs on activation even for a disabled component";
    // Awake has already run, so enabling brings just on_enable, and start follows in the next
    // frame, before the first update.
    r->set_enabled(true);
    sim.frames(1);
    EXPECT_EQ(lifecycle_events(), (Texts{"A:awake", "A:enable", "A:start"}));
}

TEST_F(Lifecycle, DestroyedObjectStaysUntilTheEndOfTheFrame) {
    // X destroys D during its update; D (later in the order) is still findable, updated and late-updated
    // in that frame, and goes at the end of it with its child.
    GameObject* x = w().create_object("X");
    Recorder* killer = recorder(x);
    killer->record_updates = false;
    GameObject* d = w().create_object("D");
    d->set_tag("Doomed");
    recorder(d);
    GameObject* child = w().create_object("Kid", d);
    recorder(child);
    w().time().fixed_delta_time = 1.0f;  // keep fixed steps out of this record
    // A Ref turns empty when its object is released; the raw pointers d and child do not, so after
    // the last frame they must not be followed.
    Ref<GameObject> ref_d(d);
    Ref<Recorder> ref_child(child->get_component<Recorder>());
    sim.frames(1);
    testing::clear_events();

    struct Seen {
        bool by_name = false, by_path = false, by_tag = false, ref = false, flagged = false;
    } seen;
    bool killed = false;
    killer->when_update = [&](Recorder& self) {
        if (killed) return;
        killed = true;
        self.world().destroy(d);
        seen = {self.world().find("D") == d, self.world().find("/D/Kid") == child,
                self.world().find_with_tag("Doomed") == d, ref_d.get() == d, d->destroyed()};
    };
    sim.frames(1);
    EXPECT_TRUE(seen.by_name) << "find by name after destroy, same frame";
    EXPECT_TRUE(seen.by_path) << "find by path after destroy, same frame";
    EXPECT_TRUE(seen.by_tag) << "find by tag after destroy, same frame";
    EXPECT_TRUE(seen.ref);
    EXPECT_TRUE(seen.flagged) << "destroyed() tells callers it is on its way out";
    // Two passes at the end of the frame: the whole subtree is disabled first, then destroyed,
    // with the parent before its child in both.
    EXPECT_EQ(event_texts(), (Texts{"D:update", "Kid:update", "D:late", "Kid:late", "D:disable",
                                    "Kid:disable", "D:destroy", "Kid:destroy"}));
    EXPECT_FALSE(ref_d);
    EXPECT_FALSE(ref_child);
    EXPECT_EQ(w().find("D"), nullptr);
    EXPECT_EQ(w().find("/D/Kid"), nullptr);
    EXPECT_EQ(w().roots().size(), 1u);
}

TEST_F(Lifecycle, DestroyedComponentGoesAtTheEndOfTheFrameAndItsObjectStays) {
    GameObject* a = w().create_object("A");
    Recorder* r1 = recorder(a, "R1");
    recorder(a, "R2");
    Ref<Recorder> ref(r1);
    sim.frames(1);
    testing::clear_events();
    // Called between frames, so it takes the end of the next frame to remove the component; R2 on
    // the same object is untouched.
    w().destroy(r1);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    sim.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(lifecycle_events(), (Texts{"R1:disable", "R1:destroy"}));
    EXPECT_EQ(a->get_components<Recorder>().size(), 1u);
    EXPECT_EQ(w().find("A"), a);
}

TEST_F(Lifecycle, OnDestroyMayLookUpObjectsWhileOthersGoToo) {
    // Regression: objects released earlier in the same end of frame left holes in the object list
    // that every find walked into.
    for (const char* name : {"First", "Second", "Third"}) w().create_object(name)->set_tag("Litter");
    // Third is marked for destruction last, so by the time its hook runs First and Second may
    // already be released, which is when the list has gaps.
    Recorder* last = recorder(w().find("Third"));
    GameObject* keeper = w().create_object("Keeper");
    recorder(keeper);
    bool looked = false;
    last->when_destroy = [&](Recorder& self) {
        World& world = self.world();
        // Keeper is the sole object left with the default tag, so the lookups by name, path and
        // tag have one right answer. The last check allows a count of 0 or 1, since Third itself
        // may still be listed during its own hook. If the hook did not run, looked would stay
        // false.
        looked = world.find("Keeper") == keeper && world.find_active("Keeper") == keeper &&
                 world.find("/Keeper") == keeper && world.find_with_tag("Untagged") == keeper &&
                 world.find_object_of_type<Recorder>() != nullptr &&
                 world.find_all_with_tag("Litter").size() <= 1;
    };
    for (const char* name : {"First", "Second", "Third"}) w().destroy(w().find(name));
    sim.frames(1);
    EXPECT_TRUE(looked);
    EXPECT_EQ(w().roots().size(), 1u);
}

TEST_F(Lifecycle, FindByTypeFollowsEveryChangeToTheScene) {
    // The answers are kept between frames until the scene's objects or components change: each step
    // below changes one thing, and the next answer must show it (labels in creation order).
    GameObject* a = w().create_object("A");
    GameObject* b = w().create_object("B");
    recorder(a, "a1");
    // Labels come in creation order, and the flag lets inactive objects in. A call may leave a
    // stored answer behind, which the next change has to make stale.
    auto labels = [&](bool include_inactive) {
        Texts out;
        for (const Recorder* r : w().find_objects_of_type<Recorder>(include_inactive))
            out.push_back(r->label);
        return out;
    };
    // Asks through the single-object lookup, which has to notice changes as well as the list does;
    // "none" stands for a null answer.
    auto first = [&] {
        const Recorder* r = w().find_object_of_type<Recorder>();
        return r ? r->label : std::string("none");
    };
    EXPECT_EQ(labels(false), Texts{"a1"});
    Recorder* b1 = recorder(b, "b1");
    GameObject* c = w().create_object("C", b);
    recorder(c, "c1");
    EXPECT_EQ(labels(false), (Texts{"a1", "b1", "c1"})) << "components added to old and new objects";
    b->set_active(false);
    EXPECT_EQ(labels(false), Texts{"a1"}) << "an inactive parent hides its child's component too";
    EXPECT_EQ(labels(true), (Texts{"a1", "b1", "c1"}));
    a->set_active(false);
    EXPECT_EQ(first(), "none");
    a->set_active(true);
    b->set_active(true);
    // No frame runs between this and the next lookup: a component marked for destruction is left
    // out at once, though it still exists. Lookups of objects by name differ, and find a marked
    // object until the end of the frame.
    w().destroy(b1);
    EXPECT_EQ(labels(false), (Texts{"a1", "c1"})) << "a component marked for destruction is not found";
    w().destroy(a);
    sim.frames(1);
    EXPECT_EQ(labels(true), Texts{"c1"}) << "a released object is not found";
    EXPECT_EQ(first(), "c1");
    // C moves from under B to the root, yet its place in the answers still follows creation,
    // before the newer D.
    c->transform().set_parent(nullptr, false);
    recorder(w().create_object("D"), "d1");
    EXPECT_EQ(labels(false), (Texts{"c1", "d1"}));
}

TEST_F(Lifecycle, ObjectsMadeWhileOthersGoAreDestroyedLaterWithoutLosingTheRest) {
    // Objects are released by their place in the creation-order list, which closes up after every end of
    // frame: one made from on_destroy (while the list has holes) must still be found and released exactly.
    std::vector<GameObject*> row;
    for (const char* name : {"A", "B", "C", "D", "E"}) row.push_back(w().create_object(name));
    Recorder* b = recorder(row[1]);
    GameObject* made = nullptr;
    // Creates an object while the list is being emptied, so its recorded place has to stay right
    // once the gaps close.
    b->when_destroy = [&](Recorder& self) { made = self.world().create_object("MadeInDestroy"); };
    // The three calls leave gaps at places 0, 1 and 3 of the five, with C and E remaining around
    // them.
    w().destroy(row[0]);
    w().destroy(row[1]);
    w().destroy(row[3]);
    sim.frames(1);
    ASSERT_NE(made, nullptr);
    // The new object and C are released by places that moved when the list closed up: a wrong
    // place would take E or miss one of them.
    w().destroy(made);
    w().destroy(row[2]);
    sim.frames(1);
    // Created and destroyed with no frame in between, after the list has closed up twice.
    w().destroy(w().create_object("Late"));
    sim.frames(1);
    std::vector<std::string> left;
    for (GameObject* r : w().roots()) left.push_back(r->name());
    EXPECT_EQ(left, (Texts{"E"}));
    EXPECT_EQ(w().object_count(), 1u);
    EXPECT_EQ(w().find("E"), row[4]);
}

TEST_F(Lifecycle, ObjectThatNeverWokeIsDestroyedWithoutHooks) {
    GameObject* a = w().create_object("A");
    // Off before the recorder is added, so awake has not run, and neither on_disable nor
    // on_destroy may follow.
    a->set_active(false);
    recorder(a);
    w().destroy(a);
    sim.frames(1);
    EXPECT_TRUE(event_texts().empty()) << "on_destroy only follows an awake";
}

TEST_F(Lifecycle, ObjectsMadeDuringAFrameStartBeforeTheirFirstUpdate) {
    GameObject* spawner = w().create_object("Spawner");
    Recorder* s = recorder(spawner);
    s->record_updates = false;
    // The count lets each hook spawn once and in turn: start makes it 1, update sees 1 and makes
    // it 2, late sees 2 and makes it 3, all in the first frame.
    int made = 0;
    auto spawn = [&](Recorder& self, const std::string& name) {
        ++made;
        recorder(self.world().create_object(name));
    };
    s->when_start = [&](Recorder& self) { spawn(self, "FromStart"); };
    s->when_update = [&](Recorder& self) {
        if (made == 1) spawn(self, "FromUpdate");
    };
    s->when_late = [&](Recorder& self) {
        if (made == 2) spawn(self, "FromLate");
    };
    sim.frames(3);
    for (const std::string name : {"FromStart", "FromUpdate", "FromLate"}) {
        SCOPED_TRACE(name);
        Texts mine;
        // Fixed steps come from the second frame on and could fall among the first four records,
        // so they are left out of the comparison.
        for (const auto& t : event_texts(name + ":"))
            if (t != name + ":fixed") mine.push_back(t);
        ASSERT_GE(mine.size(), 4u);
        EXPECT_EQ(Texts(mine.begin(), mine.begin() + 4),
                  (Texts{name + ":awake", name + ":enable", name + ":start", name + ":update"}));
        EXPECT_EQ(testing::count_events(name + ":start"), 1u);
    }
}

// Lookups of services are kept per type: a service provided after a lookup that found none, or a
// second world with services of its own, must still be what each lookup answers; a service going at
// shutdown may still ask for those that are left.
struct Counter {
    int value = 0;
};
// A second service type, to show that a miss for one type stays apart from a find of another.
struct Gauge {
    float value = 0;
};
// Writes its answer from the destructor, so both pointers must still be valid when the service
// goes. The temporary it is copied from writes too, at the end of that statement; the later write,
// during the world's shutdown, is the one the test reads.
struct AsksOnTheWayOut {
    World* world;
    bool* counter_there;
    ~AsksOnTheWayOut() { *counter_there = world->find_service<Counter>() != nullptr; }
};

TEST(Services, LookupsFollowWhatIsProvidedInEachWorld) {
    bool counter_there_at_shutdown = false;
    {
        World first;
        // This lookup finds nothing and comes before the provide: if the miss is stored, providing
        // the service has to replace it.
        EXPECT_EQ(first.find_service<Counter>(), nullptr);
        Counter& c = first.provide(std::make_unique<Counter>());
        EXPECT_EQ(first.find_service<Counter>(), &c) << "provided after a lookup that found none";
        EXPECT_EQ(first.find_service<Gauge>(), nullptr);
        {
            World second;
            EXPECT_EQ(second.find_service<Counter>(), nullptr) << "another world has its own services";
            Counter& c2 = second.provide(std::make_unique<Counter>());
            EXPECT_EQ(second.find_service<Counter>(), &c2);
            // The second world has just answered for the same type, so an answer kept by type
            // alone would return c2 here.
            EXPECT_EQ(first.find_service<Counter>(), &c);
        }
        // Runs after the second world is gone, so the answers of the first must not depend on it.
        Gauge& g = first.provide(std::make_unique<Gauge>());
        EXPECT_EQ(first.find_service<Gauge>(), &g);
        EXPECT_EQ(first.find_service<Counter>(), &c);
        // Services go newest first: this one sees the counter (provided before it) still there.
        first.provide(std::make_unique<AsksOnTheWayOut>(AsksOnTheWayOut{&first, &counter_there_at_shutdown}));
    }
    EXPECT_TRUE(counter_there_at_shutdown);
}

}  // namespace
}  // namespace trackbed::engine
