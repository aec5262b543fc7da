// BACK and Escape through the real menu scenes: each screen reached two ways returns to the screen the
// player came from, by the BACK button and by Escape alike; a circle (garage, store, garage) does not
// make BACK replay it; a screen the game started on goes back to its own parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;

struct Route {
    const char* name;
    std::vector<const char*> clicks;  // from the main menu, each followed by the screen change
    std::vector<const char*> back;    // the screens BACK then reaches, one after the other
};

// The buttons, by the screen they are on.
constexpr const char* kMenuGarage = "/Canvas/Garage";
constexpr const char* kMenuStore = "/Canvas/Store";
constexpr const char* kMenuPlay = "/Canvas/Play";
constexpr const char* kModesGarage = "/Canvas/Modes/Garage";
constexpr const char* kGarageStore = "/Canvas/Store";
constexpr const char* kStoreGarage = "/Canvas/Garage";

const Route kRoutes[] = {
    {"GarageFromTheMainMenu", {kMenuGarage}, {"MainMenu"}},
    {"GarageFromTheLevelSelection", {kMenuPlay, kModesGarage}, {"LevelSelection", "MainMenu"}},
    {"StoreFromTheMainMenu", {kMenuStore}, {"MainMenu"}},
    {"StoreFromTheGarage", {kMenuGarage, kGarageStore}, {"Garage", "MainMenu"}},
    {"StoreFromTheGarageOfTheLevelSelection",
     {kMenuPlay, kModesGarage, kGarageStore},
     {"Garage", "LevelSelection", "MainMenu"}},
    {"LevelSelectionFromTheMainMenu", {kMenuPlay}, {"MainMenu"}},
    {"RoundTheCircleGarageStoreGarage", {kMenuGarage, kGarageStore, kStoreGarage}, {"MainMenu"}},
};

enum class Way { BackButton, Escape };

class ScreenHistory : public ::testing::TestWithParam<std::tuple<Route, Way>> {};

TEST_P(ScreenHistory, BackReturnsToTheScreenThePlayerCameFrom) {
    const auto& [route, way] = GetParam();
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);  // no privacy dialog over the main menu
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    for (const char* button : route.clicks) {
        const std::string from = sim.scene();
        sim.click(button);
        sim.seconds(6);  // the slowest screen change (a loading screen) is over
        ASSERT_NE(sim.scene(), from) << button << " should open another screen";
    }
    for (const char* expected : route.back) {
        const std::string from = sim.scene();
        if (way == Way::BackButton)
            sim.click("/Canvas/Back");
        else
            sim.tap(engine::platform::Key::Escape);
        sim.seconds(6);
        EXPECT_EQ(sim.scene(), expected) << "back from " << from;
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, ScreenHistory,
                         ::testing::Combine(::testing::ValuesIn(kRoutes),
                                            ::testing::Values(Way::BackButton, Way::Escape)),
                         [](const auto& param_info) {
                             return std::string(std::get<0>(param_info.param).name) +
                                    (std::get<1>(param_info.param) == Way::BackButton ? "_Back" : "_Escape");
                         });

// A screen the game was started on (a test, a replay) has no way back recorded: it goes to its parent.
TEST(ScreenHistoryFallback, AScreenOpenedFirstGoesBackToItsParent) {
    struct Case {
        const char* screen;
        const char* parent;
    };
    for (const Case c :
         {Case{"Garage", "LevelSelection"}, Case{"Store", "MainMenu"}, Case{"LevelSelection", "MainMenu"}}) {
        MenuSim sim;
        sim.load_scene(c.screen);
        sim.frames(1);
        sim.click("/Canvas/Back");
        sim.seconds(6);
        EXPECT_EQ(sim.scene(), c.parent) << "back from " << c.screen;
    }
}

// Free roam is no screen of the history: back in the garage after it, BACK still leads where the garage
// was opened from.
TEST(ScreenHistoryFallback, ComingBackFromFreeRoamContinuesTheWayBack) {
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    sim.click(kMenuGarage);
    sim.seconds(1);
    sim.click("/Canvas/Panel/Select");  // the dump truck drives out
    sim.seconds(3);
    ASSERT_EQ(sim.scene(), "FreeMode");
    sim.load_scene("Garage");  // as the end of a test drive does
    sim.frames(1);
    sim.click("/Canvas/Back");
    sim.seconds(1);
    EXPECT_EQ(sim.scene(), "MainMenu");
}

}  // namespace
}  // namespace trackbed::testing
