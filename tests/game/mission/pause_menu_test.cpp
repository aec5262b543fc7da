// The pause menu (resume, restart, home) and the control scheme's buttons and tick marks, through the real
// GamePlay scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/ui/ui_actions.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/PauseScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using game::GamePlayScript;
using game::PauseScript;
namespace keys = game::ProgressKeys;
namespace gp = gameplay;

// Ends in a slash so that a button's name can be appended directly. Strings at namespace scope are
// initialised in the order they are defined, so this one must stay above the tick paths built from
// it.
const std::string kPanel = std::string(gp::kPause) + "/Panel/";
const std::string kButtonsTick = kPanel + "ButtonsOption/ButtonsTick";
const std::string kSteeringTick = kPanel + "SteeringOption/SteeringTick";
const std::string kTiltTick = kPanel + "TiltOption/TiltTick";
// The pedals and the steering buttons share the parent DriveButtons. Hiding the steering must
// therefore switch off SteerButtons alone, or the pedals would go with it.
const std::string kPedals = std::string(gp::kControls) + "/DriveButtons/";
const std::string kDriveButtons = std::string(gp::kControls) + "/DriveButtons/SteerButtons";
const std::string kWheel = std::string(gp::kControls) + "/SteeringWheel";
// The scheme row of the objective dialog, a second set of buttons and ticks beside the pause
// menu's own.
const std::string kRow = std::string(gp::kObjective) + "/Panel/SchemeRow/";

// A tick mark is set whether or not its dialog is open.
bool ticked(MissionSim& sim, const std::string& path) {
    return sim.object(path).active_self();
}

// A failed ASSERT leaves only this helper, not the test that called it, so a test whose pause
// failed still runs on and reports further failures.
void pause(MissionSim& sim) {
    sim.click(gp::kPauseButton);
    ASSERT_TRUE(sim.shown(gp::kPause));
}

TEST(PauseMenu, PausesAndResumes) {
    MissionSim sim;
    sim.start_mission(1, 3);
    sim.seconds(2);
    pause(sim);
    // Pausing works by setting the time scale to 0, and resuming must bring it back to 1.
    EXPECT_EQ(sim.time_scale(), 0.0f);
    EXPECT_EQ(sim.text(gp::kHelpText), sim.text(gp::kObjectiveText))
        << "the pause menu repeats the objective";
    sim.click(kPanel + "ResumeButton");
    EXPECT_FALSE(sim.shown(gp::kPause));
    EXPECT_EQ(sim.time_scale(), 1.0f);
    // The flag is static and would outlive the scene, so it is checked apart from the dialog and
    // the time scale.
    EXPECT_FALSE(PauseScript::gamePaused);
}

struct ExitCase {
    const char* name;
    const char* button;
    const char* scene;
};

class PauseExit : public ::testing::TestWithParam<ExitCase> {};

// Restart and Home share one rule: time runs again on the click itself, the scene changes at the
// end of the next frame, and no mark of having come from the mission is left in the store.
TEST_P(PauseExit, LeavesAtOnceWithTheGameRunningAndWithoutTheWayBackMark) {
    const ExitCase c = GetParam();
    MissionSim sim;
    sim.start_mission(1, 3);
    sim.seconds(2);
    pause(sim);
    sim.click(kPanel + c.button);
    // Checked before the frame that loads the scene, so it is the button that restores the time
    // scale and not the new scene.
    EXPECT_EQ(sim.time_scale(), 1.0f);
    sim.frames(1);  // the load happens at the end of this frame
    EXPECT_EQ(sim.world().active_scene(), c.scene);
    // The default of 0 makes a key that was never written pass like one stored as 0.
    EXPECT_EQ(sim.prefs().get_int(keys::BackFromGamePlay, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PauseExit,
                         ::testing::Values(ExitCase{"Restart", "RestartButton", "GamePlay"},
                                           ExitCase{"Home", "HomeButton", "MainMenu"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PauseMenu, RestartReturnsToTheSameMissionWaitingForItsObjective) {
    MissionSim sim;
    sim.start_mission(2, 4);
    // Lets the clock run well below its start, so that the full time found after the restart must
    // come from a fresh mission.
    sim.seconds(30);
    pause(sim);
    sim.click(kPanel + "RestartButton");
    // The first frame ends with the load; the second runs the new scene, which fills in the clock
    // and opens the dialog.
    sim.frames(2);
    // Mode 2 follows the twenty missions of mode 1, and indices start at 0: level 4 is 4 + 19 =
    // 23.
    EXPECT_EQ(sim.controller().CurrentLevel(), 23);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 420.0f);
    EXPECT_TRUE(sim.shown(gp::kObjective));
    EXPECT_FALSE(sim.shown(gp::kPause));
    // The fresh mission holds time still until its objective is confirmed, although the restart
    // button itself had set time running.
    EXPECT_EQ(sim.time_scale(), 0.0f);
    EXPECT_FALSE(GamePlayScript::GameStart);
}

// ---- control scheme --------------------------------------------------------------------------------

struct SchemeCase {
    const char* button;
    // The number kept in the store under Controls, which the vehicle's control_scheme must equal
    // as well.
    int stored;
    bool buttons, wheel;  // steering controls shown
    // Exactly one of the three ticks is on in each row of the table.
    bool buttons_tick, steering_tick, tilt_tick;
};

// The driven vehicle of the mission (active and switched on).
engine::physics::VehicleController* driven(MissionSim& sim) {
    // Returns the first vehicle found switched on. Other vehicles in the scene are passed over,
    // and null means that none can be driven.
    for (auto* v : sim.world().find_objects_of_type<engine::physics::VehicleController>())
        if (v->is_switched_on()) return v;
    return nullptr;
}

class ControlScheme : public ::testing::TestWithParam<SchemeCase> {};

// Every scheme keeps the pedals (a mouse player can drive in each), reaches the vehicles and ticks
// itself in the pause dialog.
TEST_P(ControlScheme, StoresTheChoiceShowsItsControlsAndKeepsThePedals) {
    const SchemeCase c = GetParam();
    MissionSim sim;
    sim.start_mission(1, 1);
    pause(sim);
    sim.click(kPanel + c.button);
    // The choice is stored by the click itself, with no need to resume or leave the mission first.
    EXPECT_EQ(sim.prefs().get_int(keys::Controls, 0), c.stored);
    EXPECT_EQ(sim.object(kDriveButtons).active_self(), c.buttons);
    EXPECT_EQ(sim.object(kWheel).active_self(), c.wheel);
    EXPECT_EQ(ticked(sim, kButtonsTick), c.buttons_tick);
    EXPECT_EQ(ticked(sim, kSteeringTick), c.steering_tick);
    EXPECT_EQ(ticked(sim, kTiltTick), c.tilt_tick);
    EXPECT_EQ(sim.time_scale(), 0.0f) << "choosing a scheme does not resume";

    sim.click(kPanel + "ResumeButton");
    // Looked up only after resuming, so the scheme is read from the vehicle the player is about to
    // drive.
    auto* vehicle = driven(sim);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->control_scheme, c.stored) << "the vehicle steers by the chosen scheme";
    // The mouse on the gas pedal drives the truck away in every scheme.
    ASSERT_FALSE(engine::ui::hold(sim.world(), kPedals + "Race").has_value());
    sim.seconds(2);
    // The pedal is let go before the checks, which leaves no press held when the test ends. The
    // truck needs no braking: only its speed at this moment matters.
    engine::ui::release(sim.world());
    EXPECT_GT(vehicle->speed_kmh(), 3.0f) << c.button;
    EXPECT_TRUE(sim.shown(kPedals + "Brake"));
}

// Tilt shows neither steering control, so both flags are false in its row; the pedals are checked
// for it all the same.
INSTANTIATE_TEST_SUITE_P(Table, ControlScheme,
                         ::testing::Values(SchemeCase{"ButtonsOption", 1, true, false, true, false, false},
                                           SchemeCase{"SteeringOption", 2, false, true, false, true, false},
                                           SchemeCase{"TiltOption", 3, false, false, false, false, true}));

// Goes through tilt on the way back, where both controls are off. The last click must therefore
// switch the buttons on again, not merely hide the wheel, and clear the ticks of both earlier
// choices.
TEST(ControlScheme, SwitchingBackFromTheWheelShowsTheButtonsAgain) {
    MissionSim sim;
    sim.start_mission(1, 1);
    pause(sim);
    sim.click(kPanel + "SteeringOption");
    sim.click(kPanel + "TiltOption");
    sim.click(kPanel + "ButtonsOption");
    EXPECT_TRUE(sim.object(kDriveButtons).active_self());
    EXPECT_FALSE(sim.object(kWheel).active_self());
    EXPECT_TRUE(ticked(sim, kButtonsTick));
    EXPECT_FALSE(ticked(sim, kSteeringTick));
    EXPECT_FALSE(ticked(sim, kTiltTick));
}

struct StoredSchemeCase {
    int stored;                                   // -1: never written
    bool buttons_tick, steering_tick, tilt_tick;  // the pause menu's ticks
    bool buttons, wheel;                          // the steering controls shown
    // With -1 no index in the loop matches, so all three ticks must be off.
    int row_tick;  // the objective dialog's scheme row: the tick shown (0 buttons, 1 wheel, 2 tilt), -1 none
    const char* log;  // "" for none
};

class StoredScheme : public ::testing::TestWithParam<StoredSchemeCase> {};

// Nothing is clicked here: the ticks in both dialogs and the steering controls must follow from
// the stored number alone.
TEST_P(StoredScheme, TicksTheStoredChoiceWhenTheMissionStarts) {
    const StoredSchemeCase c = GetParam();
    MissionSim sim;
    // A negative number leaves the key absent, which is how a player who never chose a scheme
    // starts.
    if (c.stored >= 0) sim.prefs().set_int(keys::Controls, c.stored);
    sim.load_mission(1, 1);
    sim.frames(1);
    EXPECT_EQ(ticked(sim, kButtonsTick), c.buttons_tick);
    EXPECT_EQ(ticked(sim, kSteeringTick), c.steering_tick);
    EXPECT_EQ(ticked(sim, kTiltTick), c.tilt_tick);
    const char* row[] = {"Buttons/Tick", "Wheel/Tick", "Tilt/Tick"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ticked(sim, kRow + row[i]), i == c.row_tick) << row[i];
    // An empty text only skips the check; it does not claim that nothing was logged.
    if (*c.log) {
        EXPECT_TRUE(sim.logged(c.log));
    }
    // The steering controls follow the stored scheme from the start (no choice yet: the scene's buttons).
    EXPECT_EQ(sim.object(kDriveButtons).active_self(), c.buttons);
    EXPECT_EQ(sim.object(kWheel).active_self(), c.wheel);
}

// A missing choice and the unknown number 7 both fall back to the buttons and their tick in the
// pause menu. They differ in the objective row: the missing choice ticks the buttons there, 7
// ticks nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredScheme,
    ::testing::Values(StoredSchemeCase{-1, true, false, false, true, false, 0, ""},
                      StoredSchemeCase{1, true, false, false, true, false, 0, "Control 1"},
                      StoredSchemeCase{2, false, true, false, false, true, 1, "Control 2"},
                      StoredSchemeCase{3, false, false, true, false, false, 2, "Control 3"},
                      StoredSchemeCase{7, true, false, false, true, false, -1, ""}));

// The restart builds the scene anew, so ticks that survive it were read back from the store and
// not left over from the click.
TEST(ControlScheme, TheChoiceCarriesIntoTheNextMission) {
    MissionSim sim;
    sim.start_mission(1, 1);
    pause(sim);
    sim.click(kPanel + "TiltOption");
    sim.click(kPanel + "RestartButton");
    sim.frames(2);
    EXPECT_TRUE(ticked(sim, kTiltTick));
    EXPECT_FALSE(ticked(sim, kButtonsTick));
    EXPECT_FALSE(ticked(sim, kSteeringTick));
    // The objective dialog is the one open after a restart, and its row must agree with the pause
    // menu.
    EXPECT_TRUE(ticked(sim, kRow + "Tilt/Tick"));
    for (const char* tick : {"Buttons/Tick", "Wheel/Tick"}) EXPECT_FALSE(ticked(sim, kRow + tick)) << tick;
}

// The objective dialog's scheme row sets the scheme as the pause dialog does, before the mission runs.
TEST(ControlScheme, TheObjectiveRowSetsTheScheme) {
    MissionSim sim;
    sim.load_mission(1, 1);
    // The objective dialog is open after this frame, so its row can be clicked without starting
    // the mission.
    sim.frames(1);
    sim.click(kRow + "Wheel");
    EXPECT_EQ(sim.prefs().get_int(keys::Controls, 0), 2);
    EXPECT_TRUE(ticked(sim, kRow + "Wheel/Tick"));
    EXPECT_FALSE(ticked(sim, kRow + "Buttons/Tick"));
    // The pause dialog has not been opened yet; its tick is set all the same, so it is right when
    // the player first sees it.
    EXPECT_TRUE(ticked(sim, kSteeringTick)) << "the pause dialog shows the same choice";
    sim.click(gp::kStart);
    // Uses shown and not the object's own switch: with the mission started, the wheel and the
    // pedals must really be visible to the player.
    EXPECT_TRUE(sim.shown(kWheel));
    EXPECT_FALSE(sim.shown(kDriveButtons));
    EXPECT_TRUE(sim.shown(kPedals + "Race"));
}

}  // namespace
}  // namespace trackbed::testing
