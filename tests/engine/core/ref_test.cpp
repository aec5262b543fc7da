// Weak references: empty once the target is destroyed (at the end of the frame) or its scene replaced,
// never pointing at whatever is later made in the same memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

using testing::Recorder;
using testing::SlotRecorder;

class Refs : public ::testing::Test {
  protected:
    // The types are registered here so that a test body can add these components and load scenes
    // that name them.
    Refs() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    testing::Sim sim;
};

TEST_F(Refs, EmptyOnceTheTargetIsDestroyed) {
    enum class How { Object, Parent, Component, Immediate };
    for (How how : {How::Object, How::Parent, How::Component, How::Immediate}) {
        SCOPED_TRACE(static_cast<int>(how));
        // Each case gets a world of its own, so one way of destroying cannot affect the next.
        testing::Sim fresh;
        GameObject* parent = fresh.world().create_object("Parent");
        GameObject* o = fresh.world().create_object("O", parent);
        auto* r = o->add_component<Recorder>();
        Ref<GameObject> to_object(o);
        Ref<Recorder> to_component(r);
        // The base-class Ref is made from the other Ref, not from the pointer, and must go empty
        // along with it.
        Ref<Component> as_base(to_component);
        switch (how) {
            case How::Object:
                fresh.world().destroy(o);
                break;
            case How::Parent:
                fresh.world().destroy(parent);
                break;
            case How::Component:
                fresh.world().destroy(r);
                break;
            case How::Immediate:
                fresh.world().destroy_immediate(o);
                break;
        }
        // destroy leaves the target reachable until the frame ends, so these three cases run one
        // frame first; destroy_immediate must empty the Refs at once.
        if (how != How::Immediate) {
            EXPECT_TRUE(to_component) << "not before the end of the frame";
            fresh.frames(1);
        }
        EXPECT_FALSE(to_component);
        EXPECT_EQ(to_component.get(), nullptr);
        EXPECT_FALSE(as_base);
        EXPECT_EQ(static_cast<bool>(to_object), how == How::Component) << "the object outlives its component";
        EXPECT_FALSE(Ref<Component>(to_component)) << "converting an empty Ref stays empty";
    }
}

TEST_F(Refs, EmptyAfterTheirSceneIsReplacedButNotForSurvivors) {
    // The two objects refer to each other, so the load can be seen from both sides: Stays is
    // carried over and Goes is not. Scene B brings its own Goes, which a lookup by name would
    // wrongly accept.
    sim.use_fixture({"A", "B"}, {{"A", R"({"objects": [
        {"name": "Stays", "components": [{"type": "Recorder", "target": "/Goes"}]},
        {"name": "Goes", "components": [{"type": "Recorder", "target": "/Stays"}]}
    ]})"},
                                 {"B", R"({"objects": [{"name": "Goes"}]})"}});
    GameObject& stays = sim.object("/Stays");
    w().dont_destroy_on_load(&stays);
    Ref<Recorder> goes(sim.object("/Goes").get_component<Recorder>());
    Ref<GameObject> goes_object(&sim.object("/Goes"));
    Ref<Recorder> kept(stays.get_component<Recorder>());
    // Shows that a path in the scene text became a live reference before the load.
    ASSERT_TRUE(goes->target);
    w().load_scene("B");
    sim.frames(1);
    EXPECT_FALSE(goes);
    EXPECT_FALSE(goes_object) << "a new object of the same name is not the old one";
    // The path finds scene B's object while the old Ref stays empty, so a Ref cannot be resolving
    // its target by path.
    EXPECT_NE(w().find("/Goes"), nullptr);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->target) << "the survivor's field into the old scene reads empty";
}

TEST_F(Refs, NeverSeeANewComponentInTheOldOnesMemory) {
    reflect::Registry::instance().add<SlotRecorder, Recorder>("SlotRecorder");
    GameObject* o = w().create_object("O");
    auto* first = o->add_component<SlotRecorder>();
    Ref<SlotRecorder> ref(first);
    w().destroy(first);
    sim.frames(1);
    auto* second = o->add_component<SlotRecorder>();
    // Without the same address the next check would prove nothing: ref must read empty although a
    // live component now sits exactly where its target was, so comparing addresses is not enough.
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first)) << "the fixture reuses the slot";
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<SlotRecorder>(second));
}

TEST_F(Refs, CompareByTarget) {
    GameObject* a = w().create_object("A");
    GameObject* b = w().create_object("B");
    Ref<GameObject> ra(a), ra2(a), rb(b), none;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == a);
    EXPECT_TRUE(none == nullptr);
    w().destroy(a);
    sim.frames(1);
    EXPECT_TRUE(ra == none) << "a Ref to a destroyed object equals an empty one";
    // ra2 pointed at the same destroyed object, so this resets a Ref that already reads empty.
    ra2.reset();
    EXPECT_FALSE(ra2);
}

}  // namespace
}  // namespace trackbed::engine
