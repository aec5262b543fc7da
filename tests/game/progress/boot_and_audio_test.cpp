// The start-up scene's timed steps, the scene it leaves for, the one music object of a run, the scene's
// sound-effect player after a scene change, and the settings screen's quality tick marks.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/application.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "game/ads/AdManager.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SettingScript.hpp"
#include "game/progress/SoundManager.hpp"
#include "game/progress/musicScript.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using engine::services::AdFormat;
using engine::services::AdOperation;

std::size_t banner_shows(Sim& sim) {
    return sim.ads().count_calls(AdOperation::Show, AdFormat::Banner);
}
std::size_t app_open_shows(Sim& sim) {
    return sim.ads().count_calls(AdOperation::Show, AdFormat::AppOpen);
}

// A desktop launch reaches an interactive main menu within two seconds. The start-up scene's banner and
// app-open moments (5 and 8 seconds) die with it: the main menu shows the banner itself, and a returning
// player's app-open ad shows once, on the main menu.
TEST(StartUp, TheMainMenuWithinTwoSecondsWithItsBannerAndOneAppOpenOnIt) {
    Sim sim;
    sim.use_content();
    // A returning player: a first launch shows no app-open ad (tests/game/ads/ad_manager_test.cpp).
    sim.prefs().set_int(game::ProgressKeys::FirstStart, 1);
    sim.load_scene(sim.world().build_list().front());
    sim.frames(1);
    sim.ads().raise_initialised();
    sim.frames(1);
    sim.ads().set_ready(AdFormat::AppOpen, game::AdManager::Instance->AppOpenID, true);
    sim.ads().clear_calls();

    sim.seconds(1.9);
    EXPECT_EQ(sim.world().active_scene(), "MainMenu");
    EXPECT_TRUE(game::AdManager::Instance) << "the ad manager survives the switch";
    EXPECT_EQ(banner_shows(sim), 1u) << "the main menu's own banner";
    EXPECT_EQ(app_open_shows(sim), 1u) << "the welcome back, on the menu";
    sim.ads().raise_hidden(game::AdManager::Instance->AppOpenID);
    sim.ads().set_ready(AdFormat::AppOpen, game::AdManager::Instance->AppOpenID, true);
    sim.seconds(10);
    EXPECT_EQ(banner_shows(sim), 1u) << "the start-up banner call died with its scene";
    EXPECT_EQ(app_open_shows(sim), 1u) << "and so did its app-open call";
}

// A start-up scene that leaves before its ad moments: they die with its objects. The switch does not wait
// for any ad either.
const char* kQuickStartUp = R"({"objects": [
  {"name": "AdManager", "components": [{"type": "AdManager"}]},
  {"name": "Starter", "components": [{"type": "Starter"}, {"type": "SceneSwitch_Tovo", "time": 3}]}]})";
const char* kStub = R"({"objects": [{"name": "Stub"}]})";

TEST(StartUp, LeavingBeforeTheAdMomentsDropsThem) {
    Sim sim;
    sim.use_fixture({"Boot", "MainMenu"}, {{"Boot", kQuickStartUp}, {"MainMenu", kStub}});
    sim.frames(1);
    sim.ads().raise_initialised();
    sim.seconds(3.05);
    EXPECT_EQ(sim.world().active_scene(), "MainMenu");
    sim.seconds(10);
    EXPECT_EQ(banner_shows(sim), 0u);
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Show, AdFormat::AppOpen), 0u);
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Load, AdFormat::AppOpen), 1u)
        << "only the SDK start-up's load";
}

// ---- music and effects ----------------------------------------------------------------------------------

const char* kSceneWithSounds = R"({"objects": [
  {"name": "MAINMEUSOUND", "components": [{"type": "AudioSource"}, {"type": "musicScript"}]},
  {"name": "Effects", "components": [{"type": "AudioSource"}, {"type": "SoundManager"}]}]})";

TEST(Audio, OneMusicObjectForTheRunAndTheLoadedScenesEffectPlayer) {
    Sim sim;
    sim.use_fixture({"A", "B"}, {{"A", kSceneWithSounds}, {"B", kSceneWithSounds}});
    sim.frames(1);
    game::musicScript* first = game::musicScript::Instance();
    ASSERT_NE(first, nullptr);
    game::SoundManager* a_effects = game::SoundManager::Instance();
    ASSERT_NE(a_effects, nullptr);
    EXPECT_EQ(&a_effects->game_object(), sim.world().find("/Effects"));

    for (const char* scene : {"B", "A", "B"}) {
        SCOPED_TRACE(scene);
        sim.load_scene(scene);
        sim.frames(1);
        EXPECT_EQ(game::musicScript::Instance(), first) << "the first music object lives on";
        EXPECT_EQ(sim.world().find_objects_of_type<game::musicScript>(true).size(), 1u)
            << "copies remove themselves";
        game::SoundManager* effects = game::SoundManager::Instance();
        ASSERT_NE(effects, nullptr);
        EXPECT_FALSE(effects->game_object().destroyed());
        EXPECT_EQ(&effects->game_object(), sim.world().find("/Effects")) << "the new scene's player";
        EXPECT_NE(effects->audioSource(), nullptr);
    }
}

// ---- quality --------------------------------------------------------------------------------------

const char* kQualityScreen = R"({"objects": [
  {"name": "Settings", "components": [{"type": "SettingScript",
     "CheckMarks": ["/Settings/T0", "/Settings/T1", "/Settings/T2", "/Settings/T3"]}],
   "children": [{"name": "T0", "active": false}, {"name": "T1", "active": false},
                {"name": "T2", "active": false}, {"name": "T3", "active": false}]}]})";

struct QualityCase {
    int no;
    int tick;     // the one shown, -1 none
    int quality;  // the engine's level afterwards; -1: unchanged
};

class Quality : public ::testing::TestWithParam<QualityCase> {};

TEST_P(Quality, TicksTheChoiceAndSetsEveryOtherLevelForTheFirstThree) {
    const QualityCase c = GetParam();
    Sim sim;
    sim.use_fixture({"S"}, {{"S", kQualityScreen}});
    sim.frames(1);
    auto& app = sim.world().service<engine::platform::Application>();
    const int before = app.quality_level();
    auto* settings = sim.object("/Settings").get_component<game::SettingScript>();
    settings->SetGameQuality(c.tick >= 0 ? (c.tick + 1) % 4 : 0);  // another tick first
    app.set_quality_level(before);
    settings->SetGameQuality(c.no);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sim.object("/Settings/T" + std::to_string(i)).active_self(), i == c.tick) << "tick " << i;
    EXPECT_EQ(app.quality_level(), c.quality < 0 ? before : c.quality);
}

INSTANTIATE_TEST_SUITE_P(Table, Quality,
                         ::testing::Values(QualityCase{0, 0, 0}, QualityCase{1, 1, 2}, QualityCase{2, 2, 4},
                                           QualityCase{3, 3, -1}, QualityCase{-1, -1, -1},
                                           QualityCase{7, -1, -1}));

}  // namespace
}  // namespace trackbed::testing
