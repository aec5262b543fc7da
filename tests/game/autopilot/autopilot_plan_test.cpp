// Autopilot plans as mission content: a plan reads its stages, waypoints and slider actions; a plan with
// a misspelt key, a missing vehicle or slider, a speed of 0, negative times or a slider action tied to a
// waypoint the stage does not have is a content error that names the key, so a broken plan never
// silently plays as a different one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene_io/content.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "game/autopilot/AutopilotPlan.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

// Builds a one-scene JSON text around `plan`, which is pasted in right after the component's
// "type" key. It must therefore be a non-empty list of members without outer braces; the tail
// closes the component, the Mission object and the scene. Truck and Slider are there so that the
// paths "/Truck" and "/Slider" have objects to resolve to.
std::string Scene(const std::string& plan) {
    return R"({"objects": [{"name": "Truck"}, {"name": "Slider"},
                          {"name": "Mission", "components": [{"type": "AutopilotPlan", )" +
           plan + "}]}]}";
}

// The opening members of a stage, without braces, so a test can append more after a comma. The
// tests below count on exactly two waypoints, which makes 1 the highest "from_waypoint" a stage
// without legs accepts.
constexpr const char* kStage = R"("vehicle": "/Truck", "waypoints": [[0, 0, 10], [0, 0, 40]])";

TEST(AutopilotPlanContent, ReadsStagesWaypointsAndSliderActions) {
    Sim sim;
    sim.use_fixture({"S"}, {{"S", Scene(R"("budget_seconds": 90, "stages": [{)" + std::string(kStage) + R"(,
        "speed": 25, "arrive_radius": 3, "sliders": [
          {"slider": "/Slider", "value": -1, "at": 0.5, "hold": 9, "rest": 0.2, "from_waypoint": 1}]}])")}});
    auto* plan = sim.object("/Mission").get_component<game::AutopilotPlan>();
    ASSERT_NE(plan, nullptr);
    EXPECT_FLOAT_EQ(plan->budget_seconds, 90);
    ASSERT_EQ(plan->stages.size(), 1u);
    const game::AutopilotStage& s = plan->stages[0];
    // Compares addresses: the path has to resolve to the scene's own object, not merely to one of
    // the same name.
    EXPECT_EQ(s.vehicle.get(), &sim.object("/Truck"));
    ASSERT_EQ(s.waypoints.size(), 2u);
    EXPECT_FLOAT_EQ(s.waypoints[1].z, 40);
    EXPECT_FLOAT_EQ(s.speed, 25);
    EXPECT_FLOAT_EQ(s.arrive_radius, 3);
    ASSERT_EQ(s.sliders.size(), 1u);
    const game::AutopilotSliderAction& a = s.sliders[0];
    EXPECT_EQ(a.slider.get(), &sim.object("/Slider"));
    EXPECT_FLOAT_EQ(a.value, -1);
    EXPECT_FLOAT_EQ(a.at, 0.5f);
    EXPECT_FLOAT_EQ(a.hold, 9);
    EXPECT_FLOAT_EQ(a.rest, 0.2f);
    EXPECT_EQ(a.from_waypoint, 1);
}

// A slider's "from_waypoint" counts through the stage's own waypoints and then each leg's in
// order. Here that is 2 + 1 + 2 = 5, so 4 is the last one, [9, 0, 30], and the scene loads only if
// the legs are counted.
TEST(AutopilotPlanContent, ReadsLegsAndCountsTheirWaypointsOnForSliders) {
    Sim sim;
    sim.use_fixture({"S"}, {{"S", Scene(R"("stages": [{)" + std::string(kStage) + R"(,
        "legs": [{"waypoints": [[0, 0, 20]], "reverse": true, "after": 4, "speed": 6}, {"waypoints": [[5, 0, 20], [9, 0, 30]]}],
        "sliders": [{"slider": "/Slider", "from_waypoint": 4}]}])")}});
    // at(0) throws on an empty list, so a plan that lost its stage fails the test instead of
    // reading past the end.
    const game::AutopilotStage& s = sim.object("/Mission").get_component<game::AutopilotPlan>()->stages.at(0);
    ASSERT_EQ(s.legs.size(), 2u);
    EXPECT_TRUE(s.legs[0].reverse);
    EXPECT_FLOAT_EQ(s.legs[0].after, 4);
    EXPECT_FLOAT_EQ(s.legs[0].speed, 6);
    EXPECT_FALSE(s.legs[1].reverse);
    EXPECT_FLOAT_EQ(s.legs[1].speed, 0) << "0: the stage's speed";
    EXPECT_EQ(s.waypoint_count(), 5u);
}

struct BadPlan {
    // Becomes the test's name suffix, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::string stage;     // the stage's keys
    const char* fragment;  // expected in the error
};

class AutopilotPlanErrors : public ::testing::TestWithParam<BadPlan> {};

TEST_P(AutopilotPlanErrors, AreContentErrorsNamingTheKey) {
    const BadPlan& c = GetParam();
    Sim sim;  // the game's types registered, as in every run
    const std::string scene = Scene(R"("stages": [{)" + c.stage + "}]");
    try {
        // Parsing and validation share the try block, so an error from either step counts.
        engine::scene_io::Content::from_strings({"S"}, {{"S", scene}})->validate();
        // FAIL returns from the test rather than throwing, so the handler below never sees it.
        FAIL() << "accepted: " << c.stage;
    } catch (const engine::scene_io::ContentError& e) {
        // A substring match: the message may say more around the fragment, such as where the error
        // is.
        EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
}

// Each row breaks one thing. All but NoVehicle build on kStage, which already names a vehicle. The
// two waypoint rows sit just past the limit: 2 with two waypoints, and 3 once a one-waypoint leg
// raises the count to three.
INSTANTIATE_TEST_SUITE_P(
    Table, AutopilotPlanErrors,
    ::testing::Values(
        BadPlan{"MisspeltKey", std::string(kStage) + R"(, "sped": 20)", "unknown key 'sped'"},
        BadPlan{"NoVehicle", R"("waypoints": [[0, 0, 10]])", "needs \"vehicle\""},
        BadPlan{"ZeroSpeed", std::string(kStage) + R"(, "speed": 0)", "\"speed\" is km/h above 0"},
        BadPlan{"SliderWithoutPath", std::string(kStage) + R"(, "sliders": [{"value": 1}])",
                "needs \"slider\""},
        BadPlan{"NegativeHold", std::string(kStage) + R"(, "sliders": [{"slider": "/Slider", "hold": -1}])",
                "0 or more"},
        BadPlan{"WaypointOutOfRange",
                std::string(kStage) + R"(, "sliders": [{"slider": "/Slider", "from_waypoint": 2}])",
                "\"from_waypoint\" 2 but the stage has 2 waypoints"},
        BadPlan{"LegWithoutWaypoints", std::string(kStage) + R"(, "legs": [{"reverse": true}])",
                "a leg needs \"waypoints\""},
        BadPlan{"MisspeltLegKey",
                std::string(kStage) + R"(, "legs": [{"waypoints": [[0, 0, 1]], "backwards": true}])",
                "unknown key 'backwards'"},
        BadPlan{"WaypointBeyondTheLegs", std::string(kStage) + R"(, "legs": [{"waypoints": [[0, 0, 1]]}],
                "sliders": [{"slider": "/Slider", "from_waypoint": 3}])",
                "\"from_waypoint\" 3 but the stage has 3 waypoints"},
        BadPlan{"MisspeltSliderKey",
                std::string(kStage) + R"(, "sliders": [{"slider": "/Slider", "hodl": 1}])",
                "unknown key 'hodl'"}),
    [](const ::testing::TestParamInfo<BadPlan>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace trackbed::testing
