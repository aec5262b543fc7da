// The mission guide through the real scenes: one mission of each job kind is played by the autopilot (the
// real vehicles and zones, as a player would), and at every step the guide reaches, the HUD's step line,
// the marker and the radar must all name that step's target. Steps move on only from what the mission
// shows (the guide is checked never to skip a step the job goes through) and the last one ends with the
// mission. The guide's own rules (teaching steps, keys in the text, the arrow at the screen's edge) have
// small fixtures of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/primary_camera.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/reference_layout.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/MissionGuide.hpp"
#include "game/mission/RadarScript.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using engine::GameObject;

// One step as the player sees it: words its HUD line must hold, and its target (a path under the
// mission's content; "" for a step the autopilot passes too fast to be seen, checked for order only).
struct Step {
    const char* words;
    const char* target;
};

struct JobCase {
    const char* kind;
    int mode, level;
    std::vector<Step> steps;  // every step the job goes through, in order
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.kind << " (" << c.mode << "-" << c.level << ")";
}

std::string MissionPath(const JobCase& c) {
    const int child = c.mode == 1 ? c.level : c.level + 20;
    char buf[32];
    std::snprintf(buf, sizeof buf, "/Missions/Mission%02d", child);
    return buf;
}

struct Seen {
    std::size_t step;
    std::string line, hud, target, radar;
    bool marker_over_target = false;
};

class GuideSteps : public ::testing::TestWithParam<JobCase> {};

TEST_P(GuideSteps, EachStepNamesItsTargetOnTheHudTheMarkerAndTheRadar) {
    const JobCase& c = GetParam();
    Sim sim;
    sim.use_content();
    const std::string m = MissionPath(c);
    std::vector<Seen> seen;
    game::AutopilotOptions options;
    options.on_frame = [&](engine::World& world, double) {
        GameObject* g = world.find(m + "/Guide");
        auto* guide = g ? g->get_component<game::MissionGuide>() : nullptr;
        if (!guide || game::GamePlayScript::GameComplete) return;
        // A step's target may switch on a frame after the step begins (the next stage's spot): the first
        // frame with one counts.
        if (!seen.empty() && seen.back().step == guide->CurrentStep() && !seen.back().target.empty()) return;
        if (!seen.empty() && seen.back().step == guide->CurrentStep()) seen.pop_back();
        Seen s;
        s.step = guide->CurrentStep();
        s.line = guide->StepLine();
        s.hud = guide->stepText ? guide->stepText.get()->text : "";
        GameObject* target = guide->CurrentTarget();
        s.target = target ? target->path() : "";
        GameObject* radar = game::RadarScript::trackedObjects.get();
        s.radar = radar ? radar->path() : "";
        GameObject* marker = guide->marker.get();
        s.marker_over_target =
            target && marker && marker->active_self() &&
            std::hypot(marker->transform().position().x - target->transform().position().x,
                       marker->transform().position().z - target->transform().position().z) < 0.01f;
        seen.push_back(s);
    };
    const auto result = game::run_autopilot(sim.world(), game::MissionChoice{c.mode, c.level}, options);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->completed) << result->message;

    std::ostringstream trace;
    for (const Seen& s : seen) trace << "\n  " << s.step << ": " << s.line << " -> " << s.target;
    // The guide shows each step the first frame after the one before it ends; the autopilot may do two
    // in one frame (tip the bed as it opens the gate), so each expected step is either seen or passed
    // within one frame of the step before it.
    std::size_t next = 0;
    for (const Seen& s : seen) {
        ASSERT_LT(s.step, c.steps.size()) << "a step past the last one" << trace.str();
        ASSERT_GE(s.step, next) << "the guide went back" << trace.str();
        next = s.step + 1;
        const Step& want = c.steps[s.step];
        const std::string number = std::to_string(s.step + 1) + "/" + std::to_string(c.steps.size()) + "  ";
        EXPECT_EQ(s.line.rfind(number, 0), 0u) << s.line;
        EXPECT_NE(s.line.find(want.words), std::string::npos) << "step " << s.step << ": " << s.line;
        EXPECT_EQ(s.hud, s.line) << "the HUD shows the current step";
        if (*want.target) {
            EXPECT_EQ(s.target.rfind(m + "/" + want.target, 0), 0u)
                << "step " << s.step << " points at " << s.target << trace.str();
            EXPECT_TRUE(s.marker_over_target) << "the marker floats over step " << s.step << "'s target";
            if (c.mode == 1) {
                EXPECT_EQ(s.radar, s.target) << "the radar follows step " << s.step;
            }
        }
    }
    // Every step with a target in the table was seen; those without are steps the autopilot does in one
    // frame with the step before, or never needs (a second pass over the bed).
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        if (!*c.steps[i].target) continue;
        bool found = false;
        for (const Seen& s : seen) found = found || s.step == i;
        EXPECT_TRUE(found) << "step " << i << " (" << c.steps[i].words << ") never showed" << trace.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, GuideSteps,
    ::testing::Values(
        JobCase{"truck then crane, taught",
                1,
                1,
                {{"Hold W to drive", "TruckStage/TruckSpot"},
                 {"Press F1", "TruckStage/TruckSpot"},
                 {"raise the truck's bed", ""},
                 {"lower the bed again", ""},
                 {"to the yellow spot", ""},
                 {"until the bar is full", "TruckStage/TruckSpot"},
                 {"Now the crane", "CraneStage/CraneSpot"},
                 {"until the bar is full", "CraneStage/CraneSpot"}}},
        JobCase{"crane tips stones onto a truck",
                1,
                2,
                {{"Hold T to raise the boom", "Marker"},
                 {"swing the tray over the truck", "Marker"},
                 {"tip the tray", "Marker"},
                 {"until the bar is full", "Marker"}}},
        JobCase{"truck tips into the basket",
                1,
                3,
                {{"back up to it", "Marker"},
                 {"open the gate", "Marker"},
                 {"tip the bed", "Marker"},
                 {"25 stones", "Marker"}}},
        JobCase{
            "digger scoops sand", 1, 4, {{"lower the boom", "Marker"}, {"every sand heap", "Sand/Piece"}}},
        JobCase{"crane carries river sand",
                1,
                5,
                {{"into the sand bank", ""},  // the tray starts in the bank: loaded at once
                 {"swing it over the truck", "Bed"},
                 {"into the truck's bed", "Bed"},
                 {"swing back over the bank", "Marker"},
                 {"into the bank again", "Marker"},
                 {"lower the load", "Bed"}}},
        JobCase{"drive and park",
                1,
                6,
                {{"Drive to the yellow spot", "Spot"}, {"until the bar is full", "Spot"}}},
        JobCase{"material delivered to the station building",
                1,
                9,
                {{"yellow spot at the station building", "Spot"}, {"until the bar is full", "Spot"}}},
        JobCase{"forklift carries crates",
                1,
                8,
                {{"Pick up a crate", "Crate1"},
                 {"Carry it to the yellow spot", "Spots/Spot1"},
                 {"next crate", "Crate2"},
                 {"next yellow spot", "Spots/Spot2"},
                 {"next crate", "Crate3"},
                 {"next yellow spot", "Spots/Spot3"}}},
        JobCase{"machines onto the transporter",
                1,
                11,
                {{"raise the forks", "Spots/FrontSpot"},
                 {"onto the front spot", "Spots/FrontSpot"},
                 {"Now the digger", "Spots/RearSpot"},
                 {"rear spot", "Spots/RearSpot"}}},
        JobCase{"mud pit", 1, 19, {{"lower the boom", "Marker"}, {"through the mud", "Marker"}}},
        JobCase{"stones into the skip", 2, 1, {{"lower the boom", "Skip"}, {"orange skip", "Skip"}}},
        JobCase{"sand tipped along the bed",
                2,
                2,
                {{"start of the highlighted bed", "Guide/Start"},
                 {"tip the bed", ""},
                 {"open the gate", ""},
                 {"Creep along", "Guide/End"},
                 {"Turn round", ""}}},
        JobCase{"roller", 2, 3, {{"Roll along the bed", "Guide/End"}, {"roll back", "Guide/Start"}}},
        JobCase{"water sprayed",
                2,
                4,
                {{"start of the highlighted bed", "Guide/Start"},
                 {"Hold T to spray water", ""},
                 {"along the bed", "Guide/End"},
                 {"Turn round", ""}}},
        JobCase{"concrete poured",
                2,
                5,
                {{"start of the highlighted bed", "Guide/Start"},
                 {"Hold T to pour concrete", ""},
                 {"along the bed", "Guide/End"},
                 {"Turn round", ""}}},
        JobCase{"crane lays slabs",
                2,
                7,
                {{"start of the highlighted bed", "Guide/Start"},
                 {"swing the boom over the bed", ""},  // the autopilot swings as it drives there
                 {"tip the hand", ""},                 // the autopilot tips it as it swings
                 {"along the bed", "Guide/End"}}}),
    [](const ::testing::TestParamInfo<JobCase>& i) {
        return "Level" + std::to_string(i.param.mode) + "_" + std::to_string(i.param.level);
    });

// The first mission teaches: each of its first steps waits for the player to do it (drive, open the key
// list, move the bed up and down) and then points on to the spot. The part keys are the player's own.
TEST(FirstMission, WalksThroughDrivingTheKeyListAndThePartThenPointsToTheSpot) {
    MissionSim sim;
    sim.prefs().set_string("Key.Part1Up", "O");
    sim.start_mission(1, 1);
    sim.frames(2);
    auto& guide = *sim.object("/Missions/Mission01/Guide").get_component<game::MissionGuide>();
    auto& input = sim.world().service<engine::platform::Input>();
    using engine::platform::Key;
    const std::string step = "/Canvas/HUD/Step/Text";
    EXPECT_EQ(sim.text(step).rfind("1/8  Hold W to drive", 0), 0u) << sim.text(step);

    sim.seconds(2);  // nothing done: nothing moves on
    EXPECT_EQ(guide.CurrentStep(), 0u);
    input.press(Key::W);
    sim.seconds(2.5);
    input.release(Key::W);
    sim.frames(2);
    EXPECT_EQ(sim.text(step).rfind("2/8  Press F1", 0), 0u) << sim.text(step);

    sim.tap(Key::F1);
    sim.frames(1);
    EXPECT_EQ(sim.text(step), "3/8  Hold O to raise the truck's bed (it moves while held)");
    sim.tap(Key::F1);

    input.press(Key::O);
    sim.seconds(2);
    input.release(Key::O);
    sim.frames(2);
    EXPECT_EQ(sim.text(step).rfind("4/8  Hold G to lower", 0), 0u) << sim.text(step);
    input.press(Key::G);
    sim.seconds(3);
    input.release(Key::G);
    sim.frames(2);
    EXPECT_EQ(sim.text(step).rfind("5/8  Follow the orange marker", 0), 0u) << sim.text(step);
    EXPECT_NE(sim.text(step).find(" m)"), std::string::npos) << "the distance left: " << sim.text(step);
    ASSERT_NE(guide.CurrentTarget(), nullptr);
    EXPECT_EQ(guide.CurrentTarget()->path(), "/Missions/Mission01/TruckStage/TruckSpot");
}

// A vehicle's controls card: the first time that kind is driven, once the objective is confirmed, over
// the paused game, with the player's keys; never again for that kind.
TEST(ControlsCard, ShowsOncePerKindOfVehicleWithThePlayersKeysOverThePausedGame) {
    MissionSim sim;
    sim.controls_cards_seen = false;
    sim.prefs().set_string("Key.Part2Down", "L");
    sim.load_mission(1, 3);
    sim.frames(3);
    EXPECT_EQ(sim.find("/MessageCard/Card"), nullptr) << "the objective comes first";
    sim.click(gameplay::kStart);
    sim.frames(2);
    ASSERT_TRUE(sim.shown("/MessageCard/Card"));
    const std::string card = sim.text("/MessageCard/Card/Panel/Message");
    for (const char* words : {"DUMP TRUCK", "Hold T / G: the bed up / down", "Hold Y / L: the gate",
                              "only while its key is held"})
        EXPECT_NE(card.find(words), std::string::npos) << words << " in\n" << card;
    EXPECT_EQ(sim.time_scale(), 0.0f);
    sim.click("/MessageCard/Card/Panel/First");
    sim.frames(1);
    EXPECT_FALSE(sim.shown("/MessageCard/Card"));
    EXPECT_EQ(sim.time_scale(), 1.0f);

    sim.load_mission(1, 6);  // another dump truck: no card
    sim.frames(1);
    sim.click(gameplay::kStart);
    sim.frames(3);
    const GameObject* again = sim.find("/MessageCard/Card");
    EXPECT_FALSE(again && again->active_in_hierarchy());
    EXPECT_EQ(sim.time_scale(), 1.0f);
}

// The arrow at the screen's edge: shown only while the target is off screen, on the edge towards it
// (a target behind the camera points down, to its side: turn round that way), turned to point at it.
const char* kPointerScene = R"({"objects": [
  {"name": "Camera", "position": [0, 2, 0], "components": [{"type": "Camera", "field_of_view": 60}]},
  {"name": "Target"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Pointer", "components": [{"type": "RectTransform", "size_delta": [110, 110]},
                                       {"type": "Image", "sprite": "sprite:arrow"}]},
    {"name": "Step", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Marker", "active": false},
  {"name": "Guide", "components": [{"type": "MissionGuide", "pointer": "/Canvas/Pointer", "marker": "/Marker",
    "stepText": "/Canvas/Step", "steps": [{"text": "Go there", "target": "/Target", "until": "complete"}]}]}]})";

TEST(GuidePointer, StandsAtTheEdgeTowardsAnOffScreenTargetAndHidesOnScreen) {
    struct Case {
        const char* where;
        engine::Vec3 at;
        bool shown;
        engine::Vec2 edge;  // where the arrow stands (reference units), when shown
        float roll;         // its roll: 0 points right, -90 down (clockwise on screen is a negative roll)
    };
    const Case cases[] = {
        {"ahead", {0, 2, 40}, false, {}, 0},
        {"far right", {80, 2, 10}, true, {1810, 540}, 0},
        {"far left", {-80, 2, 10}, true, {110, 540}, 180},
        // Behind: at the bottom edge, pointing down, and to the side the target lies on (an arrow on
        // the wrong side sends the player round the wrong way).
        {"behind", {0, 2, -40}, true, {960, 970}, -90},
        // Behind and lower than the camera (as the ground is): still down, not up at the top edge.
        {"behind, below", {0, 0, -40}, true, {960, 970}, -90},
        {"behind on the left", {-40, 2, -40}, true, {530, 970}, -135},
        {"behind on the right", {40, 2, -40}, true, {1390, 970}, -45},
    };
    for (const Case& c : cases) {
        Sim sim;
        sim.use_fixture({"Mission"}, {{"Mission", kPointerScene}});
        sim.object("/Target").transform().set_position(c.at);
        sim.frames(2);
        const GameObject& pointer = sim.object("/Canvas/Pointer");
        EXPECT_EQ(pointer.active_self(), c.shown) << c.where;
        EXPECT_TRUE(sim.object("/Marker").active_self()) << c.where << ": the marker floats over the target";
        EXPECT_EQ(sim.object("/Canvas/Step").get_component<engine::ui::Text>()->text, "1/1  Go there");
        if (!c.shown) continue;
        const auto* rt = pointer.get_component<engine::ui::RectTransform>();
        EXPECT_NEAR(rt->anchored_position.x, c.edge.x, 1.0f) << c.where;
        EXPECT_NEAR(rt->anchored_position.y, c.edge.y, 1.0f) << c.where;
        const float roll = pointer.transform().local_euler_angles().z;
        EXPECT_NEAR(std::remainder(roll - c.roll, 360.0f), 0.0f, 1.0f) << c.where << ": roll " << roll;
    }
}

// The marker over a far target grows with its distance from the view (a marker of its own size is a
// speck at 200 m), up to a bound, and keeps its tip just over the target.
TEST(GuideMarker, GrowsWithTheDistanceFromTheViewUpToABound) {
    struct Case {
        const char* where;
        float ahead;  // metres in front of the camera
        float scale;
    };
    const Case cases[] = {{"near", 20, 1}, {"at 40 m", 40, 1}, {"far", 200, 5}, {"very far", 1000, 6}};
    for (const Case& c : cases) {
        Sim sim;
        sim.use_fixture({"Mission"}, {{"Mission", kPointerScene}});
        sim.object("/Target").transform().set_position({0, 0, c.ahead});
        sim.frames(2);
        const engine::Transform& marker = sim.object("/Marker").transform();
        EXPECT_NEAR(marker.local_scale().x, c.scale, 0.01f) << c.where;
        // The step's height (5 m unless it says) over the target, plus the bob, which grows with it.
        EXPECT_NEAR(marker.position().y, 5.0f, 0.5f * c.scale + 1e-3f) << c.where;
    }
}

// At the start of every mission, on a 16:9, a 4:3 and a 21:9 screen, the HUD's panels leave the first
// step's target (and the marker over it) in view.
TEST(HudLayout, PanelsStayClearOfEachMissionsFirstTarget) {
    struct Screen {
        const char* name;
        float width, height;
    };
    const Screen screens[] = {{"16:9", 1280, 720}, {"4:3", 1280, 960}, {"21:9", 1680, 720}};
    std::ostringstream covered;
    for (const game::MissionChoice& mission : game::all_missions()) {
        for (const Screen& screen : screens) {
            MissionSim sim;
            sim.world().provide(std::make_unique<engine::ui::Screen>()).size = {screen.width, screen.height};
            sim.start_mission(mission.mode, mission.level);
            sim.frames(3);
            const game::MissionGuide* guide = nullptr;
            for (const game::MissionGuide* g : sim.world().find_objects_of_type<game::MissionGuide>())
                guide = g;
            ASSERT_NE(guide, nullptr) << game::mission_name(mission);
            const GameObject* target = guide->CurrentTarget();
            const auto* camera = engine::physics::primary_camera(sim.world());
            if (!target || !camera) continue;
            const engine::Vec2 window{screen.width, screen.height};
            const auto layout = engine::ui::ReferenceLayout::fit(window.x, window.y);
            const engine::Vec3 marker = target->transform().position() + engine::Vec3{0, 5, 0};
            for (const engine::Vec3& p : {target->transform().position(), marker}) {
                const auto seen = engine::physics::project_point(*camera, p, window);
                if (!seen.in_front) continue;
                const engine::Vec2 at = layout.to_reference(seen.pixel);
                for (engine::Transform* child : sim.object("/Canvas/HUD").transform().children()) {
                    const GameObject& panel = child->game_object();
                    if (!panel.active_in_hierarchy()) continue;
                    const auto* text = panel.get_component<engine::ui::Text>();
                    if (text && text->text.empty() && !panel.get_component<engine::ui::Image>()) continue;
                    if (engine::ui::rect_of(panel).contains(at))
                        covered << "\n  " << game::mission_name(mission) << " at " << screen.name << ": "
                                << panel.path() << " covers " << target->path() << " at (" << at.x << ", "
                                << at.y << ")";
                }
            }
        }
    }
    EXPECT_TRUE(covered.str().empty()) << covered.str();
}

}  // namespace
}  // namespace trackbed::testing
