// The career from the first scene of the build to the second level, through the real scene files and the
// way a player gets there: every step a click on what the screen shows. Doubles as the usage example of the
// hand-over between scenes: the level selection stores the mode and the level, the mission reads them, the
// mission's exits mark the way back, and the level selection and the main menu clear the mark.
#include <gtest/gtest.h>

#include <string>

#include "game/mission/GamePlayScript.hpp"
#include "game/mission/LevelsHandlerScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;
using game::GamePlayScript;

const std::string kContent = "/Canvas/Levels/Mode1Panel/MapView/Content";
constexpr const char* kObjectiveOk = "/DialogCanvas/ObjectiveDialog/Panel/OKButton";
constexpr const char* kControlsCard = "/MessageCard/Card";
constexpr const char* kControlsCardOk = "/MessageCard/Card/Panel/First";
constexpr const char* kCompleteDialog = "/DialogCanvas/CompleteDialog";
constexpr const char* kNext = "/DialogCanvas/CompleteDialog/Panel/NextButton";

GamePlayScript& controller(MenuSim& sim) {
    return *sim.object("/GamePlay").get_component<GamePlayScript>();
}

// From the first scene of the build to the main menu, past the first-launch privacy dialog.
void boot_to_main_menu(MenuSim& sim) {
    sim.meet_every_vehicle(false);  // a first launch: no vehicle driven yet
    ASSERT_FALSE(sim.world().build_list().empty());
    sim.load_scene(sim.world().build_list().front());
    sim.frames(1);
    sim.ads().raise_initialised();
    sim.seconds(9.05);  // the start-up scene's time
    ASSERT_EQ(sim.scene(), "MainMenu");
    sim.frames(1);
    if (sim.shown("/Canvas/PrivacyDialog")) sim.click("/Canvas/PrivacyDialog/Panel/Accept");
}

// Main menu -> Play -> the level selection's mode panel.
void play(MenuSim& sim) {
    sim.click("/Canvas/Play");
    sim.frames(2);
    ASSERT_EQ(sim.scene(), "LevelSelection");
    sim.frames(1);
}

// The mission's objective accepted: the countdown runs.
void accept_objective(MenuSim& sim) {
    sim.frames(1);
    ASSERT_TRUE(sim.shown("/DialogCanvas/ObjectiveDialog"));
    sim.click(kObjectiveOk);
    ASSERT_TRUE(GamePlayScript::GameStart);
    ASSERT_EQ(sim.world().time().time_scale, 1.0f);
    // A first mission: the dump truck's controls card pauses the game until it is read.
    sim.frames(1);
    ASSERT_TRUE(sim.shown(kControlsCard));
    EXPECT_EQ(sim.world().time().time_scale, 0.0f);
    sim.click(kControlsCardOk);
    ASSERT_EQ(sim.world().time().time_scale, 1.0f);
}

TEST(CareerFlow, FirstLevelCompletedOpensTheSecondOnTheMap) {
    MenuSim sim;
    boot_to_main_menu(sim);
    EXPECT_EQ(sim.stored(keys::FirstStart), 1);
    EXPECT_FLOAT_EQ(sim.prefs().get_float(keys::Sound, 0.0f), 1.0f);
    play(sim);

    sim.click("/Canvas/Modes/RailStation");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::TrainCurrentMode), 1);
    sim.click(kContent + "/1");
    sim.click("/Canvas/Levels/StartStation");
    EXPECT_EQ(sim.stored(keys::C_Level), 1);
    sim.seconds(5.05);
    ASSERT_EQ(sim.scene(), "GamePlay");

    accept_objective(sim);
    EXPECT_EQ(controller(sim).CurrentLevel(), 0);
    EXPECT_EQ(sim.text("/Canvas/HUD/Level"), "Level1");
    sim.seconds(20);
    // The mission's last objective met: its completion call, as the parked crane makes it.
    ASSERT_TRUE(sim.world().call(controller(sim), "ShowGameComplete"));
    EXPECT_EQ(sim.stored(keys::Cash), 500);
    EXPECT_EQ(sim.stored(keys::T_Levels), 2);
    sim.seconds(3.05);
    ASSERT_TRUE(sim.shown(kCompleteDialog));

    sim.click(kNext);
    sim.seconds(1.05);
    ASSERT_EQ(sim.scene(), "LevelSelection");
    sim.frames(1);
    // The mission marked the way back, and the level selection used the mark as it opened.
    EXPECT_EQ(sim.stored(keys::BackFromGamePlay), 0);

    // Straight back on the mode-1 map, the glow on the newly opened level 2.
    EXPECT_FALSE(sim.shown("/Canvas/Modes"));
    ASSERT_TRUE(sim.shown("/Canvas/Levels/Mode1Panel"));
    const engine::Transform* glow_parent = sim.object(kContent + "/2/Glow").transform().parent();
    EXPECT_EQ(glow_parent->game_object().name(), "2");
    EXPECT_FALSE(sim.object(kContent + "/2/Lock").active_self());
    EXPECT_TRUE(sim.object(kContent + "/3/SkipLevel").active_self());
    EXPECT_EQ(sim.stored(keys::Cash), 500);
    EXPECT_EQ(sim.stored(keys::T_Levels), 2);
    EXPECT_EQ(sim.text("/Canvas/CashBox/CashText"), "500");
}

// ---- the hand-over keys --------------------------------------------------------------------------

struct HandOverCase {
    const char* name;
    int mode, unlocked, level;  // the level the player picks, with `unlocked` levels open in its mode
    int mission;                // the mission index the mission scene plays
};

class HandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, TheMissionPlaysWhatTheSelectionStoredAndHomeClearsTheWayBack) {
    const HandOverCase c = GetParam();
    MenuSim sim;
    sim.prefs().set_int(keys::T_Levels, c.mode == 1 ? c.unlocked : 1);
    sim.prefs().set_int(keys::TrainLockedLevel, c.mode == 2 ? c.unlocked : 1);
    boot_to_main_menu(sim);
    play(sim);
    if (c.mode == 1) {
        sim.click("/Canvas/Modes/RailStation");
        sim.frames(1);
        sim.click(kContent + "/" + std::to_string(c.level));
        sim.click("/Canvas/Levels/StartStation");
    } else {
        sim.click("/Canvas/Modes/TrackBuilding");
        sim.frames(1);
        sim.click("/Canvas/Levels/Mode2Panel/List/Level" + std::to_string(c.level));
        sim.click("/Canvas/Levels/StartTrain");
    }
    EXPECT_EQ(sim.stored(keys::TrainCurrentMode), c.mode);
    EXPECT_EQ(sim.stored(c.mode == 1 ? keys::C_Level : keys::TrainCurrentLevel), c.level);
    sim.seconds(5.05);
    sim.frames(2);
    ASSERT_EQ(sim.scene(), "GamePlay");
    accept_objective(sim);
    EXPECT_EQ(controller(sim).CurrentLevel(), c.mission);
    EXPECT_EQ(sim.object("/Missions").get_component<game::LevelsHandlerScript>()->CurrentLevel(),
              c.mission + 1);
    EXPECT_TRUE(sim.object("/Missions").child(static_cast<std::size_t>(c.mission))->active_self());
    EXPECT_EQ(sim.text("/Canvas/HUD/Level"), "Level" + std::to_string(c.level));

    // Leaving by Home after a failure: the mark is set on the way out and the main menu clears it.
    controller(sim).ShowTimeUpGameOver();
    sim.seconds(3.05);
    sim.click("/DialogCanvas/FailDialog/Panel/HomeButton");
    sim.seconds(0.95);
    for (int i = 0; i < 10 && sim.scene() == "GamePlay"; ++i) sim.frames(1);
    ASSERT_EQ(sim.scene(), "MainMenu");
    EXPECT_EQ(sim.stored(keys::BackFromGamePlay), 1);
    sim.frames(1);  // the menu starts
    EXPECT_EQ(sim.stored(keys::BackFromGamePlay), 0);
    // So Play opens the mode panel again, not the mode's levels.
    play(sim);
    EXPECT_TRUE(sim.shown("/Canvas/Modes"));
}

INSTANTIATE_TEST_SUITE_P(Table, HandOver,
                         ::testing::Values(HandOverCase{"Mode1", 1, 1, 1, 0},
                                           HandOverCase{"Mode2First", 2, 1, 1, 20},
                                           HandOverCase{"Mode2Third", 2, 4, 3, 22}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace trackbed::testing
