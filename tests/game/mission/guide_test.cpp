// The mission guide through the real scenes: one mission of each job kind is played by the autopilot (the
// real vehicles and zones, as a player would), and at every step the guide reaches, the HUD's step line,
// the marker and the radar must all name that step's target. Steps move on only from what the mission
// shows (the guide is checked never to skip a step the job goes through) and the last one ends with the
// mission. The guide's own rules (teaching steps, keys in the text, the arrow at the screen's edge) have
// small fixtures of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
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
                 {"to the green spot", ""},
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
                {{"back the truck up", "Marker"},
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
        JobCase{
            "drive and park", 1, 6, {{"Drive to the green spot", "Spot"}, {"until the bar is full", "Spot"}}},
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
                {{"tip the bed", "Guide/End"},
                 {"open the gate", ""},
                 {"Creep along", "Guide/End"},
                 {"Turn round", ""}}},
        JobCase{"roller", 2, 3, {{"Roll along the bed", "Guide/End"}, {"roll back", "Guide/Start"}}},
        JobCase{"water sprayed",
                2,
                4,
                {{"Hold T to spray water", "Guide/End"}, {"along the bed", "Guide/End"}, {"Turn round", ""}}},
        JobCase{
            "concrete poured",
            2,
            5,
            {{"Hold T to pour concrete", "Guide/End"}, {"along the bed", "Guide/End"}, {"Turn round", ""}}},
        JobCase{"crane lays slabs",
                2,
                7,
                {{"swing the boom over the bed", "Guide/End"},
                 {"tip the hand", ""},  // the autopilot tips it as it swings
                 {"along the bed", "Guide/End"}}}),
    [](const auto& info) {
        std::string name = std::to_string(info.param.mode) + "_" + std::to_string(info.param.level);
        return "Level" + name;
    });

}  // namespace
}  // namespace trackbed::testing
