// Escape on every screen: it closes the top dialog, pauses a running mission (and resumes a paused one),
// goes back one screen in the menus, asks to leave on the main menu, and does nothing over a loading
// screen, a mission's result dialogs or a full-screen ad.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/input.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;

// Takes the base Sim, so the menu tests and the mission test press the key through the same path.
void press_escape(Sim& sim) {
    sim.tap(engine::platform::Key::Escape);
}

// Looks at the state in the hierarchy rather than the object's own flag, so a dialog under an
// inactive parent counts as hidden.
bool shown(Sim& sim, const std::string& path) {
    return sim.object(path).active_in_hierarchy();
}

// One row of the table: load `scene`, run `open`, press Escape once, then look at two paths.
// `name` becomes part of the gtest test name, so it has to be unique and free of spaces.
// `then_shown` may belong to a different scene from the one loaded, as in the Store row.
struct MenuCase {
    const char* name;
    const char* scene;
    std::function<void(MenuSim&)> open;  // what the player opened first
    const char* then_shown;
    const char* then_hidden;  // "" for none
};

class EscapeInMenus : public ::testing::TestWithParam<MenuCase> {};

// No time is advanced after the key, so the expected object must be there as soon as the tap
// returns. That is why the row leaving the modes expects only the loading screen; the arrival
// behind it has its own test below.
TEST_P(EscapeInMenus, GoesBackOneStep) {
    const MenuCase& c = GetParam();
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.load_scene(c.scene);
    sim.frames(1);
    // A row with nullptr gives an empty std::function, and calling that would throw.
    if (c.open) c.open(sim);
    press_escape(sim);
    EXPECT_TRUE(shown(sim, c.then_shown)) << c.then_shown;
    if (*c.then_hidden) {
        EXPECT_FALSE(shown(sim, c.then_hidden)) << c.then_hidden;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EscapeInMenus,
    ::testing::Values(
        MenuCase{"MainMenuAsksToLeave", "MainMenu", nullptr, "/Canvas/ExitDialouge", ""},
        MenuCase{"MainMenuClosesTheSettings", "MainMenu",
                 [](MenuSim& s) { s.click("/Canvas/Buttons/Settings"); }, "/Canvas/Play",
                 "/Canvas/SettingsPanel"},
        MenuCase{"MainMenuClosesTheExitDialog", "MainMenu",
                 [](MenuSim& s) { s.click("/Canvas/Buttons/Exit"); }, "/Canvas/Play", "/Canvas/ExitDialouge"},
        MenuCase{"ModesBackToTheMainMenu", "LevelSelection", nullptr, "/Canvas/LoadingOnBack", ""},
        MenuCase{"LevelMapBackToTheModes", "LevelSelection",
                 [](MenuSim& s) { s.click("/Canvas/Modes/RailStation"); }, "/Canvas/Modes", "/Canvas/Levels"},
        MenuCase{"GarageClosesTheNotEnoughCashDialog", "Garage",
                 [](MenuSim& s) {
                     // The first vehicle is passed over before buying. The row depends on this
                     // purchase being refused with the balance of a new store, otherwise there is
                     // no dialog for Escape to close.
                     s.click("/Canvas/Right");
                     s.click("/Canvas/Panel/Buy");
                 },
                 "/Canvas/Panel/Buy", "/Canvas/NotEnoughCash"},
        MenuCase{"GarageBackToTheLevelSelection", "Garage", nullptr, "/Canvas/Modes", ""},
        MenuCase{"StoreBackToTheMainMenu", "Store", nullptr, "/Canvas/Play", ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// gtest registers the table's tests under "Table/EscapeInMenus", so this plain suite can carry the
// same name.
TEST(EscapeInMenus, TheWayBackFromTheModesReachesTheMainMenu) {
    MenuSim sim;
    sim.load_scene("LevelSelection");
    sim.frames(1);
    press_escape(sim);
    // Lets the loading screen run its course; only then is the active scene the main menu.
    sim.seconds(2.5);
    EXPECT_EQ(sim.scene(), "MainMenu");
}

TEST(EscapeInMenus, AFullScreenAdTakesEscape) {
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    sim.video_ready();
    sim.click("/Canvas/VideoCash");
    // Must hold before the key is pressed: on the bare main menu the same Escape opens the exit
    // dialog, so the check below means something only with the ad on screen.
    ASSERT_TRUE(sim.ads().showing().has_value());
    press_escape(sim);
    EXPECT_FALSE(shown(sim, "/Canvas/ExitDialouge")) << "the game under the ad does not react";
}

TEST(EscapeInAMission, PausesResumesAndLeavesTheObjectiveAlone) {
    MissionSim sim;
    sim.load_mission(1, 1);
    sim.frames(1);
    press_escape(sim);
    EXPECT_TRUE(shown(sim, gameplay::kObjective)) << "the objective waits for its OK";
    EXPECT_FALSE(shown(sim, gameplay::kPause));

    // The objective has to be accepted first, since until then Escape opens no pause dialog.
    sim.click(gameplay::kStart);
    sim.seconds(1);
    press_escape(sim);
    EXPECT_TRUE(shown(sim, gameplay::kPause));
    EXPECT_EQ(sim.time_scale(), 0.0f);
    // This press arrives while the time scale is 0, so resuming must not depend on scaled time
    // moving on.
    press_escape(sim);
    EXPECT_FALSE(shown(sim, gameplay::kPause));
    EXPECT_EQ(sim.time_scale(), 1.0f);
}

}  // namespace
}  // namespace trackbed::testing
