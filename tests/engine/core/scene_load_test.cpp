// Scene loads: at the end of the frame (the rest of the frame runs in the old scene), async a frame
// later, additive keeping the old scene, by name or build position, and survivors that keep their
// components, references, timed calls and routines.
#include <gtest/gtest.h>

#include <algorithm>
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

const char* kFirst = R"({"objects": [
    {"name": "Keeper", "components": [{"type": "Recorder", "label": "Keeper", "target": "/Keeper/Bag",
                                       "peer": "/Scenery"}],
     "children": [{"name": "Bag", "components": [{"type": "Recorder", "label": "Bag"}]}]},
    {"name": "Scenery", "components": [{"type": "Recorder", "label": "Scenery"}]}
]})";
const char* kSecond = R"({"objects": [
    {"name": "Arrival", "components": [{"type": "Recorder", "label": "Arrival"}]}
]})";

class SceneLoad : public ::testing::Test {
  protected:
    SceneLoad() {
        testing::register_core_test_types();
        sim.use_fixture({"First", "Second"}, {{"First", kFirst}, {"Second", kSecond}});
        keeper = sim.object("/Keeper").get_component<Recorder>();
        for (auto* r : w().find_objects_of_type<Recorder>()) r->record_updates = false;
        sim.frames(1);
        testing::clear_events();
    }
    World& w() { return sim.world(); }
    // Asks for a load during the keeper's next update and notes what the rest of that frame sees.
    void load_during_update(std::string scene, LoadMode mode, bool async) {
        // (A hook cannot clear itself while it runs: it would destroy its own captures.)
        keeper->when_update = [this, scene, mode, async](Recorder& self) {
            if (asked_) return;
            asked_ = true;
            self.world().load_scene(scene, mode, async);
            self.note(self.world().find("/Scenery") ? "sees-old" : "lost-old");
        };
        keeper->when_late = [this](Recorder& self) {
            if (checked_) return;
            checked_ = true;
            self.note(self.world().find("/Arrival") ? "sees-new-too-soon" : "still-old");
        };
    }
    testing::Sim sim;
    Recorder* keeper = nullptr;
    bool asked_ = false, checked_ = false;
};

TEST_F(SceneLoad, LoadHappensAtTheEndOfTheFrame) {
    load_during_update("Second", LoadMode::Replace, false);
    sim.frames(1);
    // The rest of the frame in the old scene, then the old scene goes, then the new one wakes.
    const Texts all = event_texts();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(Texts(all.begin(), all.begin() + 2), (Texts{"Keeper:sees-old", "Keeper:still-old"}));
    Texts gone(all.begin() + 2, all.begin() + 8);
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (Texts{"Bag:destroy", "Bag:disable", "Keeper:destroy", "Keeper:disable",
                           "Scenery:destroy", "Scenery:disable"}));
    EXPECT_EQ(Texts(all.begin() + 8, all.end()), (Texts{"Arrival:awake", "Arrival:enable"}));
    EXPECT_EQ(w().active_scene(), "Second");
    EXPECT_EQ(w().active_scene_index(), 1);
    EXPECT_EQ(w().find("/Scenery"), nullptr);
    ASSERT_NE(w().find("/Arrival"), nullptr);
    sim.frames(1);
    EXPECT_EQ(testing::count_events("Arrival:start"), 1u);
}

TEST_F(SceneLoad, AsyncLoadArrivesOneFrameLater) {
    load_during_update("Second", LoadMode::Replace, true);
    sim.frames(1);
    EXPECT_NE(w().find("/Scenery"), nullptr) << "async: the old scene lasts one more frame";
    EXPECT_EQ(w().find("/Arrival"), nullptr);
    EXPECT_TRUE(w().scene_load_pending());
    sim.frames(1);
    EXPECT_EQ(w().find("/Scenery"), nullptr);
    EXPECT_NE(w().find("/Arrival"), nullptr);
    EXPECT_FALSE(w().scene_load_pending());
}

TEST_F(SceneLoad, AdditiveLoadKeepsTheOldScene) {
    load_during_update("Second", LoadMode::Additive, false);
    sim.frames(1);
    EXPECT_NE(w().find("/Scenery"), nullptr);
    EXPECT_NE(w().find("/Arrival"), nullptr);
    EXPECT_EQ(w().active_scene(), "First") << "an additive load does not change the active scene";
    EXPECT_EQ(testing::count_events("Scenery:destroy"), 0u);
}

TEST_F(SceneLoad, ByBuildPositionAndUnknownScenes) {
    w().load_scene(1);
    sim.frames(1);
    EXPECT_EQ(w().active_scene(), "Second");

    w().load_scene("Nowhere");
    w().load_scene(7);
    w().load_scene(-1);
    EXPECT_FALSE(w().scene_load_pending());
    sim.frames(1);
    EXPECT_EQ(w().active_scene(), "Second");
    EXPECT_TRUE(sim.logged("load_scene: 'Nowhere' is not in the build list"));
    EXPECT_TRUE(sim.logged("load_scene: build index 7 is outside the build list of 2 scenes"));
}

Routine tick_every_half_second(Recorder& r) {
    for (;;) {
        co_await wait_seconds(0.5);
        r.note("tick");
    }
}

TEST_F(SceneLoad, SurvivorKeepsItsComponentsReferencesCallsAndRoutines) {
    w().dont_destroy_on_load(&sim.object("/Keeper"));
    keeper->invoke("Ping", 0.3f);
    keeper->start_routine(tick_every_half_second(*keeper));
    Ref<Recorder> bag(keeper->target->get_component<Recorder>());
    ASSERT_TRUE(keeper->peer);
    w().load_scene("Second");
    sim.frames(1);

    EXPECT_EQ(w().find("/Keeper"), &keeper->game_object());
    EXPECT_EQ(w().find("/Keeper/Bag"), keeper->target.get());
    EXPECT_TRUE(bag) << "the survivor's child comes along with its components";
    EXPECT_FALSE(keeper->peer) << "a reference into the replaced scene reads empty";
    EXPECT_EQ(testing::count_events("Keeper:destroy") + testing::count_events("Keeper:disable"), 0u);
    EXPECT_EQ(testing::count_events("Scenery:destroy"), 1u);

    sim.seconds(1.0);
    EXPECT_EQ(testing::count_events("Keeper:Ping"), 1u) << "a timed call made before the load still runs";
    EXPECT_EQ(testing::count_events("Keeper:tick"), 2u) << "so does a routine";

    // Back to the first scene: it brings a fresh Keeper of its own next to the survivor.
    w().load_scene("First");
    sim.frames(1);
    std::size_t keepers = 0;
    for (GameObject* r : w().roots()) keepers += r->name() == "Keeper";
    EXPECT_EQ(keepers, 2u);
    EXPECT_TRUE(bag);
}

}  // namespace
}  // namespace trackbed::engine
