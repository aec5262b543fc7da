// The career vehicles' parking task: the bar rises by 0.1 per game second inside a zone tagged "park"
// and falls outside it, and a bar at exactly 1 runs each vehicle's own completion (the table below), the
// dump truck's hand-over to its next stage included.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/ObjectivePanelScript.hpp"
#include "game/mission/RadarScript.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::GamePlayScript;

constexpr float kBarTol = 0.02f;

// A park zone turned 45 degrees, a zone of another kind far away, the next stage (off), the bar, and
// the vehicle inside the park zone (off its centre, turned 10 degrees). The vehicle floats (no gravity),
// so only the code under test moves it.
std::string Site(const std::string& component, const std::string& zone_tag = "park") {
    // Both arguments are pasted in unescaped: component must be one whole JSON object, zone_tag
    // plain text without quotes. The component goes last in the vehicle's list, and Career depends
    // on that place.
    return R"({"objects": [
      {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
      {"name": "Zone", "tag": ")" +
           zone_tag + R"(", "position": [0, 0.5, 0], "rotation": [0, 45, 0],
       "components": [{"type": "Collider", "size": [12, 3, 12], "is_trigger": true}]},
      {"name": "Elsewhere", "tag": "Dest", "position": [60, 0.5, 0],
       "components": [{"type": "Collider", "size": [12, 3, 12], "is_trigger": true}]},
      {"name": "Next", "active": false},
      {"name": "Vehicle", "position": [2, 1, 3], "rotation": [0, 10, 0],
       "components": [{"type": "RigidBody", "mass": 1000, "use_gravity": false},
                      {"type": "VehicleController", "mass": 1000},
                      )" +
           component + R"(],
       "children": [{"name": "Body", "components": [{"type": "Collider", "size": [2, 1, 3]}]},
                    {"name": "Part"}]}]})";
}

// The scene with a running mission controller beside it (made first, so that the vehicles see it).
void LoadSite(testing::Sim& sim, const std::string& scene) {
    // The fixture must be registered before the site can be loaded by name. Additive loading keeps
    // the mission controller created just before it; a load that replaced the world would drop it.
    sim.use_fixture({"Site"}, {{"Site", scene}}, {}, false);
    testing::RunningMission(sim);
    sim.world().load_scene_now("Site", engine::LoadMode::Additive);
}

float Bar(testing::Sim& sim) {
    return sim.object("/Bar").get_component<engine::ui::Image>()->fill_amount();
}
engine::physics::RigidBody& Body(testing::Sim& sim) {
    return *sim.object("/Vehicle").get_component<engine::physics::RigidBody>();
}
engine::physics::VehicleController& Controller(testing::Sim& sim) {
    return *sim.object("/Vehicle").get_component<engine::physics::VehicleController>();
}
// Takes the last component whatever its type, so one accessor serves all six vehicles. A component
// added to the vehicle after loading would be returned instead.
engine::Component& Career(testing::Sim& sim) {
    return *sim.object("/Vehicle").components().back();
}

// One row per vehicle, holding what differs once the bar is full. What holds for each row, such as
// the zone switching off and the body turning kinematic, is asserted directly in the test.
struct Completion {
    const char* name;
    const char* component;
    // True: the vehicle ends at the zone's position and 45 degree heading. False: it stays where
    // it stood, at 10 degrees.
    bool moved_onto_zone;
    // Refers to the career component's own enabled flag, not to the vehicle object or its
    // controller.
    bool disabled;
    bool bar_reset;
    bool controller_off;
    bool completes_mission;
    // Expects "/Next" to be switched on. The row that sets this leaves completes_mission false,
    // because the mission continues there.
    bool hands_over;
};

// clang-format off
const Completion kCompletions[] = {
    // name          component JSON                                                   moved  disabled reset  ctl off complete hand-over
    {"Crane",        R"({"type": "CraneScript", "filler": "/Bar"})",                  true,  true,    true,  false,  true,    false},
    {"Digger",       R"({"type": "DiggerScript", "filler": "/Bar"})",                 true,  false,   false, false,  false,   false},
    {"Forklift",     R"({"type": "ForkLifter", "filler": "/Bar"})",                   true,  false,   false, false,  false,   false},
    {"TwoStageTruck",R"({"type": "TuckScript", "filler": "/Bar", "SecondObj": "/Next"})", true, true, true,  true,   false,   true},
    {"DumpTruck",    R"({"type": "TuckScript1", "filler": "/Bar"})",                  false, true,    true,  true,   true,    false},
    {"Transporter",  R"({"type": "TransporterTuckScript", "filler": "/Bar"})",        false, false,   false, false,  true,    false},
};
// clang-format on

class CompletionTable : public ::testing::TestWithParam<Completion> {};

// The two waits bracket the ten-second mark: 9.8 s gives 0.98 with nothing completed, and 10.2 s
// lies just past full.
TEST_P(CompletionTable, FullBarAfterTenSecondsRunsTheVehiclesCompletion) {
    const Completion& c = GetParam();
    testing::Sim sim;
    LoadSite(sim, Site(c.component));
    // Copied before any time passes, as the reference for vehicles that must park without being
    // moved.
    const engine::Vec3 start = sim.object("/Vehicle").transform().position();

    sim.seconds(9.8);
    EXPECT_NEAR(Bar(sim), 0.98f, kBarTol);
    EXPECT_TRUE(sim.object("/Zone").active_self()) << "nothing completes before the bar is full";
    EXPECT_FALSE(GamePlayScript::GameComplete);

    sim.seconds(0.4);
    const engine::GameObject& vehicle = sim.object("/Vehicle");
    EXPECT_FALSE(sim.object("/Zone").active_self()) << "the zone completes once";
    EXPECT_TRUE(Body(sim).is_kinematic);
    if (c.moved_onto_zone) {
        // The expected point is the zone's own origin, so the height changes too, from 1 to 0.5.
        EXPECT_NEAR(glm::distance(vehicle.transform().position(), engine::Vec3(0, 0.5f, 0)), 0, 1e-3f);
        EXPECT_NEAR(testing::WorldAngles(vehicle).y, 45, 0.05f);
    } else {
        EXPECT_NEAR(glm::distance(vehicle.transform().position(), start), 0, 1e-3f);
        EXPECT_NEAR(testing::WorldAngles(vehicle).y, 10, 0.05f);
    }
    EXPECT_EQ(Career(sim).enabled(), !c.disabled);
    if (c.bar_reset) {
        EXPECT_EQ(Bar(sim), 0.0f);
    } else {
        // A loose bound, because only a reset has to be ruled out: draining for the 0.2 s after
        // completion would still leave about 0.98.
        EXPECT_GT(Bar(sim), 0.9f) << "the bar is left as it was";
    }
    EXPECT_EQ(Controller(sim).is_switched_on(), !c.controller_off);
    EXPECT_EQ(GamePlayScript::GameComplete, c.completes_mission);
    // The flag alone could be set by other code; the log line ties the result to the completion
    // call, and its absence is checked for the other rows.
    EXPECT_EQ(sim.logged("Show Game Complete fun Call "), c.completes_mission);
    EXPECT_EQ(sim.object("/Next").active_self(), c.hands_over);
}

// Traced: 6 s fills to 0.6, 2 s outside drains to 0.4, 5.8 s inside reaches 0.98, and 0.4 s more
// passes 1. If re-entry restarted the bar, it would read only 0.58 at the third check.
TEST_P(CompletionTable, LeavingAfterSixSecondsAndComingBackAfterTwoResumesFromPointFour) {
    const Completion& c = GetParam();
    testing::Sim sim;
    LoadSite(sim, Site(c.component));
    engine::Transform& vehicle = sim.object("/Vehicle").transform();
    const engine::Vec3 inside = vehicle.position();

    sim.seconds(6);
    EXPECT_NEAR(Bar(sim), 0.6f, kBarTol);
    // The turned zone reaches about 8.5 along x and the "Dest" zone starts at 54, so x = 30 lies
    // clear of both.
    vehicle.set_position({30, 1, 0});
    sim.seconds(2);
    EXPECT_NEAR(Bar(sim), 0.4f, kBarTol);
    vehicle.set_position(inside);
    sim.seconds(5.8);
    EXPECT_NEAR(Bar(sim), 0.98f, kBarTol);
    EXPECT_TRUE(sim.object("/Zone").active_self());
    sim.seconds(0.4);
    EXPECT_FALSE(sim.object("/Zone").active_self());
}

TEST_P(CompletionTable, PausedGameHoldsTheBar) {
    const Completion& c = GetParam();
    testing::Sim sim;
    LoadSite(sim, Site(c.component));
    sim.seconds(3);
    // Later checks compare with this reading rather than 0.3, so rounding during the first 3 s
    // cannot blur the exact comparison after the pause.
    const float held = Bar(sim);
    sim.world().time().time_scale = 0.0f;
    // Counted in frames because game time stands still at scale 0. A bar stepped per frame instead
    // of by scaled time would move here.
    sim.frames(1200);
    EXPECT_EQ(Bar(sim), held);
    EXPECT_TRUE(sim.object("/Zone").active_self());
    sim.world().time().time_scale = 1.0f;
    sim.seconds(1);
    EXPECT_NEAR(Bar(sim), held + 0.1f, kBarTol);
}

TEST_P(CompletionTable, OnlyTheExactParkTagCounts) {
    const Completion& c = GetParam();
    // "Park" differs from the accepted tag only in its capital, so it catches a comparison that
    // ignores case.
    for (const char* tag : {"Park", "Dest", "Untagged"}) {
        testing::Sim sim;
        LoadSite(sim, Site(c.component, tag));
        // One second longer than a full bar needs, so a wrongly accepted tag would have completed
        // as well.
        sim.seconds(11);
        EXPECT_EQ(Bar(sim), 0.0f) << tag;
        EXPECT_TRUE(sim.object("/Zone").active_self()) << tag;
        EXPECT_FALSE(GamePlayScript::GameComplete) << tag;
    }
}

// gtest requires these suffixes to be unique and made of letters, digits or underscores, so new
// table rows need names of that kind.
std::string CompletionName(const ::testing::TestParamInfo<Completion>& info) {
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Vehicles, CompletionTable, ::testing::ValuesIn(kCompletions), CompletionName);

// 0.4 drains away in 4 s; the remaining 2 s would take an unclamped bar to -0.2, hence the exact
// comparison with 0.
TEST(Parking, BarDrainsToZeroOutsideTheZone) {
    testing::Sim sim;
    LoadSite(sim, Site(R"({"type": "TuckScript1", "filler": "/Bar"})"));
    sim.seconds(4);
    sim.object("/Vehicle").transform().set_position({30, 1, 0});
    sim.seconds(6);
    EXPECT_EQ(Bar(sim), 0.0f);
}

TEST(Parking, TwoStageTruckWithoutNextStageNeverCompletes) {
    testing::Sim sim;
    // "/Next" is still in the scene; only the SecondObj reference is left out.
    LoadSite(sim, Site(R"({"type": "TuckScript", "filler": "/Bar"})"));
    // Five seconds beyond full, giving a late or repeated completion attempt time to show itself.
    sim.seconds(15);
    EXPECT_EQ(Bar(sim), 1.0f) << "the bar stays full";
    EXPECT_TRUE(sim.object("/Zone").active_self());
    EXPECT_FALSE(Body(sim).is_kinematic);
    EXPECT_TRUE(Controller(sim).is_switched_on()) << "the truck stays drivable";
    EXPECT_TRUE(Career(sim).enabled());
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST(Parking, TransporterDoesNothingOnceTheMissionHasEnded) {
    testing::Sim sim;
    LoadSite(sim, Site(R"({"type": "TransporterTuckScript", "filler": "/Bar"})"));
    // Set before any time runs, so the whole fill happens with the mission already over. The bar
    // still reaches 1, but parking has no effect.
    GamePlayScript::GameComplete = true;
    sim.seconds(12);
    EXPECT_EQ(Bar(sim), 1.0f);
    EXPECT_TRUE(sim.object("/Zone").active_self());
    EXPECT_FALSE(Body(sim).is_kinematic);
    // GameComplete is already true here, so only the log can show whether completion ran again.
    EXPECT_FALSE(sim.logged("Show Game Complete fun Call "));
}

TEST(Parking, AfterParkingTheDiggerStillWorksAndTheCraneNoLongerDoes) {
    // The digger keeps its boom; the crane is disabled with its arm where it was.
    testing::Sim dig;
    LoadSite(dig, Site(R"({"type": "DiggerScript", "filler": "/Bar", "truckBackSide": "Part"})"));
    dig.seconds(10.5);
    // Stops the test if parking did not happen, since the boom check below would then say nothing
    // about a parked digger.
    ASSERT_FALSE(dig.object("/Zone").active_self());
    game::SliderHandler::Slider8Val = 1.0f;
    dig.frames(30);
    // Parking turns the vehicle about the vertical axis only, so the world x angle is still the
    // boom's own pitch.
    EXPECT_NEAR(testing::WorldAngles(dig.object("/Vehicle/Part")).x, -25, 0.05f);

    testing::Sim crane;
    LoadSite(crane, Site(R"({"type": "CraneScript", "filler": "/Bar", "Arm1": "Part"})"));
    crane.seconds(10.5);
    ASSERT_FALSE(crane.object("/Zone").active_self());
    game::SliderHandler::Slider3Val = 1.0f;
    crane.frames(30);
    // Full slider travel leaves the arm at 0 because the crane's component was disabled on
    // completion.
    EXPECT_NEAR(testing::LocalAngles(crane.object("/Vehicle/Part")).x, 0, 0.05f);
}

TEST(Parking, VehiclesShowTheirOwnControlPanelAtStart) {
    struct Case {
        const char* component;
        const char* shown;  // "" for none changed
    };
    const Case cases[] = {
        {R"({"type": "CraneScript"})", "CraneControls"}, {R"({"type": "DiggerScript"})", "DiggerControls"},
        {R"({"type": "ForkLifter"})", "LifterControls"}, {R"({"type": "TuckScript"})", "TruckControls"},
        {R"({"type": "TuckScript1"})", "TruckControls"}, {R"({"type": "TransporterTuckScript"})", ""}};
    for (const Case& c : cases) {
        testing::Sim sim;
        LoadSite(sim, Site(c.component));
        // One frame is enough for the vehicle's start code to run and switch the panels.
        sim.frames(1);
        for (const char* panel : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"}) {
            // An empty name expects all four panels on, their state when no vehicle changes them.
            // "CraneControls" expects that one on and the other three off.
            const bool expected = std::string(c.shown).empty() || std::string(c.shown) == panel;
            EXPECT_EQ(sim.object(std::string("/GamePlay/") + panel).active_self(), expected)
                << c.component << " " << panel;
        }
    }
}

// Records, when the next stage switches on, what the hand-over had done by then.
class StageProbe : public engine::Component {
  public:
    // Static, so the values are read without a handle to the probe; they also outlive the scene.
    static inline bool seen = false;
    static inline bool dialog_shown = false;
    static inline std::string objective;
    // 99 doubles as the "no radar" result, so a reading of 0 can only come from a radar whose list
    // is really empty.
    static inline std::size_t markers_left = 99;
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::ui::Text> text;
    // Runs while "/Next" is being activated, so anything the hand-over did afterwards is missing
    // from the snapshot. That is what makes the order testable.
    void on_enable() override {
        seen = true;
        dialog_shown = dialog && dialog->active_self();
        objective = text ? text->text : "";
        markers_left = game::RadarScript::instance ? game::RadarScript::instance->Markers().size() : 99;
    }
};

TEST(Parking, HandOverShowsEntryOneAndDropsTheRadarTargetBeforeTheNextStage) {
    testing::Sim sim;
    // Repeats LoadSite's steps by hand because this scene also needs a marker prefab, and the
    // panel and radar must exist before the truck loads.
    sim.use_fixture({"Site"},
                    {{"Site", Site(R"({"type": "TuckScript", "filler": "/Bar", "SecondObj": "/Next"})")}},
                    {{"marker", R"({"object": {"name": "Marker"}})"}}, false);
    testing::RunningMission(sim);
    engine::World& w = sim.world();

    engine::GameObject* panel_object = w.create_object("ObjectivePanel");
    engine::GameObject* dialog = w.create_object("Dialog");
    auto* text = w.create_object("Objective")->add_component<engine::ui::Text>();
    auto* panel = panel_object->add_component<game::ObjectivePanelScript>();
    panel->objectiveDial = dialog;
    panel->ObjectiveText = text;

    auto* radar = w.create_object("Radar")->add_component<game::RadarScript>();
    radar->radarPrefab.name = "marker";
    // The tracked target is static and must be set before the markers are created from it.
    game::RadarScript::trackedObjects = w.create_object("TruckTarget");
    radar->creatRadarObjects();
    // Without a marker to begin with, finding none at the hand-over would prove nothing.
    ASSERT_EQ(radar->Markers().size(), 1u);

    w.load_scene_now("Site", engine::LoadMode::Additive);
    // Added while "/Next" is still inactive, so its on_enable waits for the hand-over.
    auto* probe = sim.object("/Next").add_component<StageProbe>();
    probe->dialog = dialog;
    probe->text = text;
    sim.frames(1);
    // Left open, the dialog would make dialog_shown true even if the hand-over never opened it.
    dialog->set_active(false);  // the panel opened the first objective at start; the player confirmed it

    sim.seconds(10.5);
    // Must come first: if the stage never opened, the values below would be mere defaults.
    ASSERT_TRUE(StageProbe::seen);
    EXPECT_TRUE(StageProbe::dialog_shown);
    EXPECT_EQ(StageProbe::objective, "2. Drive crane towards the position");
    EXPECT_EQ(StageProbe::markers_left, 0u);
    EXPECT_FALSE(GamePlayScript::GameComplete) << "the mission goes on with its next stage";
}

TEST(Parking, HandOverWithoutRadarOrPanelStillOpensTheNextStage) {
    // Mode 2 hides the radar before it wakes, so it never publishes itself; the hand-over must not need it.
    testing::Sim sim;
    LoadSite(sim, Site(R"({"type": "TuckScript", "filler": "/Bar", "SecondObj": "/Next"})"));
    engine::GameObject* hidden = sim.world().create_object("Radar");
    // Deactivated before the component is added; the other order would let the radar wake and
    // publish itself.
    hidden->set_active(false);
    hidden->add_component<game::RadarScript>();
    sim.seconds(10.5);
    EXPECT_TRUE(sim.object("/Next").active_self());
    // Shows that the hand-over reached its no-radar branch and carried on, rather than skipping
    // the radar step unnoticed.
    EXPECT_TRUE(sim.logged("TuckScript: no radar in the scene; no markers to remove"));
}

}  // namespace
}  // namespace trackbed
