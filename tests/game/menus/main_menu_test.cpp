// The main menu through the real MainMenu scene: the first-start rules, the cash and its video offer, Play,
// the exit and privacy dialogs, and the settings screen it opens (quality, volume, music).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/platform/application.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/ui/slider.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/musicScript.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/stand_in_opener.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;

// A plain C string, like kCash and kExit, so a test wraps it in std::string before adding a child
// path; + on two char pointers does not compile.
constexpr const char* kPrivacy = "/Canvas/PrivacyDialog";
constexpr const char* kCash = "/Canvas/CashBox/CashText";
constexpr const char* kExit = "/Canvas/ExitDialouge";
// A std::string because the paths below are built from it at start-up. Objects in one source file
// are initialised in the order they are written, so this line has to stay above them.
const std::string kSettings = "/Canvas/SettingsPanel";
// A prefix, not a whole path: the tests append a button index from 0 to 3, and "/Tick" after that
// for its tick mark. Index 3 is AUTO.
const std::string kQuality = kSettings + "/Panel/QualityRow/Buttons/Quality";
const std::string kVolume = kSettings + "/Panel/SoundRow/Volume";
const std::string kMusicOn = kSettings + "/Panel/MusicRow/MusicOn";
const std::string kMusicOff = kSettings + "/Panel/MusicRow/MusicOff";

engine::platform::Application& app(MenuSim& sim) {
    return sim.world().service<engine::platform::Application>();
}
// Reads the volume in force in the mixer, which the tests compare separately from the value stored
// under keys::Sound.
float listener(MenuSim& sim) {
    return engine::audio::mixer(sim.world()).listener_volume();
}

// ---- first start ------------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    // The value -1 makes the test skip the write, so the key is really absent. That differs from a
    // stored 0.
    int g;         // stored "g" before; -1: never written
    float sound;   // stored "sound" before; -1: never written
    bool privacy;  // the privacy dialog shows
    // What the store should hold under keys::Sound after the menu's first frame: 1.0 when nothing
    // was stored, otherwise the value that was there.
    float sound_after;
};

// The cases run under the suite name Table/FirstStart, apart from the plain FirstStart tests
// below, which do not use this class.
class FirstStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstStart, AsksForThePrivacyPolicyAndSetsTheVolumeOnlyOnTheVeryFirstLaunch) {
    const StartCase c = GetParam();
    MenuSim sim;
    // The store is filled before the scene loads, so the menu finds these values when it starts.
    // FreshInstall has -1 in both fields and writes neither key.
    if (c.g >= 0) sim.prefs().set_int(keys::FirstStart, c.g);
    if (c.sound >= 0) sim.prefs().set_float(keys::Sound, c.sound);
    // Starts at 1 so that the 0 expected below can only come from the menu.
    sim.prefs().set_int(keys::BackFromGamePlay, 1);  // on the way back from a mission
    sim.prefs().set_int(keys::Cash, 1200);
    sim.load_scene("MainMenu");
    sim.frames(1);

    EXPECT_EQ(sim.shown(kPrivacy), c.privacy);
    // With a fallback of 0, an absent key and a stored 0 both count as no choice made. In the
    // other cases the 1 written above must still be there.
    EXPECT_EQ(sim.stored(keys::FirstStart, 0), c.privacy ? 0 : 1) << "only ACCEPT records the choice";
    // The fallback -1 is not a value any case expects, so a key left unwritten fails here instead
    // of passing as silence.
    EXPECT_FLOAT_EQ(sim.prefs().get_float(keys::Sound, -1.0f), c.sound_after);
    EXPECT_EQ(sim.stored(keys::BackFromGamePlay), 0) << "entering the menu always resets the way back";
    EXPECT_EQ(sim.text(kCash), "1200");
    EXPECT_EQ(app(sim).target_frame_rate(), 60);
    EXPECT_EQ(app(sim).sleep_timeout(), engine::platform::Application::kNeverSleep);
    // The music object plays and survives into the next scene.
    engine::GameObject& music = sim.object("MAINMEUSOUND");
    EXPECT_TRUE(music.get_component<engine::audio::AudioSource>()->is_playing());

    // Only FreshInstall gets here: Accept closes the dialog and turns the absent key into 1.
    if (c.privacy) {
        sim.click(std::string(kPrivacy) + "/Panel/Accept");
        EXPECT_FALSE(sim.shown(kPrivacy));
        EXPECT_EQ(sim.stored(keys::FirstStart), 1);
    }
}

// Escape (or a window closed) is no acceptance: the choice stays unmade, no full-screen ad shows in that
// run, and the next launch asks again without resetting a volume set meanwhile.
TEST(FirstStart, EscapeLeavesTheChoiceUnmadeAndTheNextLaunchAsksAgain) {
    MenuSim sim;
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    // Fatal on purpose: with no dialog open, the Escape below would prove nothing.
    ASSERT_TRUE(sim.shown(kPrivacy));
    sim.tap(engine::platform::Key::Escape);
    EXPECT_FALSE(sim.shown(kPrivacy));
    EXPECT_EQ(sim.stored(keys::FirstStart, 0), 0);
    EXPECT_TRUE(sim.ad_manager().FullScreenAdsHeld());
    // 0.25 differs from the 1.0 a fresh install gets, so a volume reset on the next launch would
    // show up below.
    sim.prefs().set_float(keys::Sound, 0.25f);

    sim.restart();  // the next launch, on the same store
    sim.with_ad_manager("MainMenu");
    // Checked before the frame that brings up the dialog, so the hold cannot depend on the dialog
    // being open.
    EXPECT_TRUE(sim.ad_manager().FullScreenAdsHeld()) << "held from the start, before the menu asks";
    sim.frames(1);
    EXPECT_TRUE(sim.shown(kPrivacy));
    EXPECT_FLOAT_EQ(sim.prefs().get_float(keys::Sound, -1.0f), 0.25f);
    sim.click(std::string(kPrivacy) + "/Panel/Accept");
    EXPECT_EQ(sim.stored(keys::FirstStart), 1);
    // Accepting lifts the hold within the same run, with no restart or further frame in between.
    EXPECT_FALSE(sim.ad_manager().FullScreenAdsHeld());
}

// The third row tells a stored 0.0 from nothing stored: treating silence as missing would give
// 1.0. The last argument names each case after its row, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, FirstStart,
                         ::testing::Values(StartCase{"FreshInstall", -1, -1, true, 1.0f},
                                           StartCase{"SecondLaunchKeepsTheSettingsVolume", 1, 0.25f, false,
                                                     0.25f},
                                           StartCase{"SecondLaunchKeepsSilence", 1, 0.0f, false, 0.0f}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FirstStart, TheSecondVisitDoesNotAskAgainOrMakeASecondMusicObject) {
    MenuSim sim;
    sim.load_scene("MainMenu");
    sim.frames(1);
    sim.click(std::string(kPrivacy) + "/Panel/Accept");
    // This pointer is used again after two scene loads, which relies on the music object outliving
    // the scene that made it.
    engine::GameObject* first_music = sim.find("MAINMEUSOUND");
    sim.load_scene("LevelSelection");
    sim.frames(2);
    sim.load_scene("MainMenu");
    sim.frames(2);
    EXPECT_FALSE(sim.shown(kPrivacy));
    // The instance must still be the component on the first object; a second menu visit that
    // replaced it would fail here even if one copy remained.
    EXPECT_EQ(game::musicScript::Instance(), first_music->get_component<game::musicScript>());
    int copies = 0;
    // Objects already marked destroyed count as 0, so a duplicate that removes itself is accepted
    // and only live copies add up.
    for (game::musicScript* m : sim.world().find_objects_of_type<game::musicScript>(true))
        copies += m->game_object().destroyed() ? 0 : 1;
    EXPECT_EQ(copies, 1);
}

// ---- cash, Play, exit -------------------------------------------------------------------------------

TEST(MainMenu, TheCashTextFollowsTheStoreEveryFrame) {
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.load_scene("MainMenu");
    sim.frames(1);
    EXPECT_EQ(sim.text(kCash), "0");
    sim.prefs().set_int(keys::Cash, 77);
    sim.frames(1);
    EXPECT_EQ(sim.text(kCash), "77");
}

// The cash goes from 1200 to 1200 with no video, stays at 1200 while the video plays, and reaches
// 1700 once the reward is raised.
TEST(MainMenu, AWatchedVideoPaysFiveHundred) {
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.prefs().set_int(keys::Cash, 1200);
    sim.with_ad_manager("MainMenu");
    sim.frames(1);

    // No video ready: none shows and nothing is paid.
    sim.click("/Canvas/VideoCash");
    sim.frames(1);
    EXPECT_FALSE(sim.ads().showing());
    EXPECT_EQ(sim.stored(keys::Cash), 1200);

    sim.video_ready();
    sim.click("/Canvas/VideoCash");
    sim.frames(1);
    ASSERT_TRUE(sim.ads().showing());
    EXPECT_EQ(sim.stored(keys::Cash), 1200) << "paid only when the reward comes";
    // Raises the reward, then the close, then runs one frame, which lets the cash text catch up
    // with the store.
    sim.watch_video();
    EXPECT_EQ(sim.stored(keys::Cash), 1700);
    EXPECT_EQ(sim.text(kCash), "1700");
}

TEST(MainMenu, ShowsTheBannerAndAnInterstitialWhenOneIsReady) {
    using engine::services::AdFormat;
    using engine::services::AdOperation;
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.with_ad_manager("Startup");  // the manager is up; its scene stays a frame longer
    // The interstitial's id comes from the ad manager, and ad_manager() throws if none exists, so
    // the start-up scene has to run first.
    sim.ads().set_ready(AdFormat::Interstitial, sim.ad_manager().interstitialID, true);
    // Drops the calls recorded during start-up, so the counts below cover the menu alone.
    sim.ads().clear_calls();
    sim.load_scene("MainMenu");
    sim.frames(1);
    // The banner may be shown more than once, but the interstitial must be shown exactly once.
    EXPECT_GE(sim.ads().count_calls(AdOperation::Show, AdFormat::Banner), 1u);
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Show, AdFormat::Interstitial), 1u);
}

TEST(MainMenu, PlayShowsTheLoadingScreenAtOnceAndOpensTheLevelSelection) {
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    sim.click("/Canvas/Play");
    // No frame runs between the click and these two checks, so the loading screen must appear
    // within the click itself while the menu is still the active scene.
    EXPECT_TRUE(sim.shown("/Canvas/Loading"));
    EXPECT_EQ(sim.scene(), "MainMenu");
    sim.frames(2);  // asynchronous: a frame later
    EXPECT_EQ(sim.scene(), "LevelSelection");
}

TEST(MainMenu, ExitAsksFirstAndQuitsOnlyOnConfirmation) {
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.load_scene("MainMenu");
    sim.frames(1);
    EXPECT_FALSE(sim.shown(kExit));
    sim.click("/Canvas/Buttons/Exit");
    EXPECT_TRUE(sim.shown(kExit));
    sim.click(std::string(kExit) + "/Panel/No");
    // No closes the dialog without a quit request, so the exit button has to open it again before
    // Yes can be clicked.
    EXPECT_FALSE(sim.shown(kExit));
    EXPECT_FALSE(app(sim).quit_requested());
    sim.click("/Canvas/Buttons/Exit");
    sim.click(std::string(kExit) + "/Panel/Yes");
    // Quitting is only a request recorded on the application, which is why the test can carry on
    // and read it.
    EXPECT_TRUE(app(sim).quit_requested());
}

TEST(MainMenu, AnOpenDialogKeepsThePlayButtonOutOfReach) {
    MenuSim sim;
    sim.load_scene("MainMenu");  // first launch: the privacy dialog is up
    sim.frames(1);
    // Uses try_click because a refusal is the expected result; click would report it as a test
    // failure. The same button works once the dialog is accepted, so the dialog was what blocked
    // it.
    EXPECT_FALSE(sim.try_click("/Canvas/Play"));
    sim.click(std::string(kPrivacy) + "/Panel/Accept");
    EXPECT_TRUE(sim.try_click("/Canvas/Play"));
}

// ---- the three addresses ----------------------------------------------------------------------------

struct LinkCase {
    const char* name;
    const char* button;
    const char* address;
};

class MenuLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(MenuLinks, OpenTheirAddressWithTheDesktopsOpener) {
    const LinkCase c = GetParam();
    // Declared before the sim, so it is in place before the menu starts and is destroyed after the
    // sim.
    StandInOpener opener;
    MenuSim sim;
    sim.load_scene("MainMenu");  // first launch: the privacy dialog is up
    sim.frames(1);
    // The open dialog blocks the menu buttons behind it, so it is accepted first, except in the
    // PrivacyDialog case, whose button sits inside the dialog and needs it open.
    if (std::string(c.button).find("PrivacyDialog") == std::string::npos)
        sim.click(std::string(kPrivacy) + "/Panel/Accept");
    sim.click(c.button);
    const std::string address = opener.opened(sim.world());
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(sim.stored(keys::AlreadyRated, 0), 0) << "the menu's rating writes no key";
}

// The last two rows expect the same address from two buttons, one in the menu and one in the
// first-start dialog.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuLinks,
    ::testing::Values(LinkCase{"Like", "/Canvas/Buttons/Like",
                               "https://store.example.com/store/apps/details?id=com.example.trackbed"},
                      LinkCase{"MoreApps", "/Canvas/Buttons/MoreApps",
                               "https://store.example.com/store/apps/developer?id=Trackbed+Games"},
                      LinkCase{"Privacy", "/Canvas/Buttons/Privacy",
                               "https://trackbed.example.com/privacy-policy.html"},
                      LinkCase{"PrivacyDialog", "/Canvas/PrivacyDialog/Panel/Read",
                               "https://trackbed.example.com/privacy-policy.html"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- settings screen --------------------------------------------------------------------------------

class SettingsScreen : public ::testing::Test {
  protected:
    // Stores FirstStart as 1 so that no privacy dialog covers the settings button, and a volume of
    // 0.8, which cannot be mistaken for the 1.0 default. A fatal failure here keeps the test body
    // from running.
    void SetUp() override {
        sim.prefs().set_int(keys::FirstStart, 1);
        sim.prefs().set_float(keys::Sound, 0.8f);
        sim.load_scene("MainMenu");
        sim.frames(1);
        sim.click("/Canvas/Buttons/Settings");
        ASSERT_TRUE(sim.shown(kSettings));
    }
    // Reads the tick's own active flag, not whether it is visible on screen, so the result does
    // not depend on its parents being shown.
    bool tick(int i) { return sim.object(kQuality + std::to_string(i) + "/Tick").active_self(); }
    // Each test gets a new fixture and with it a new sim, so nothing stored by one test reaches
    // the next.
    MenuSim sim;
};

// Nothing chosen yet: AUTO, the window picks the level.
TEST_F(SettingsScreen, OpensWithTheQualityInForceTickedAndTheStoredVolume) {
    // Checks all four ticks, so a second tick left on fails as well as a missing one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tick(i), i == 3) << i;
    EXPECT_FLOAT_EQ(sim.object(kVolume).get_component<engine::ui::Slider>()->value(), 0.8f);
}

// The window picks the level (Application::suggest_quality_level) only while the player has stored no
// choice or AUTO; the settings screen then ticks AUTO, and a level chosen or stored later is never
// replaced by the window's pick, until AUTO is chosen again.
TEST_F(SettingsScreen, TheWindowsStartingLevelGivesWayToTheStoredChoice) {
    // Ends the run that SetUp began but keeps the store, so the window's pick below comes before
    // any scene has loaded.
    sim.restart();
    EXPECT_TRUE(app(sim).suggest_quality_level(0)) << "nothing stored: the window's pick is taken";
    EXPECT_EQ(app(sim).quality_level(), 0);
    sim.load_scene("MainMenu");
    sim.frames(1);
    sim.click("/Canvas/Buttons/Settings");
    // The engine is at level 0 here, yet button 0 is not ticked: the ticks show the player's
    // choice, not the level in force.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tick(i), i == 3) << i;

    sim.click(kQuality + std::string("1"));
    // Offers 0 while button 1 has set level 2, so a pick wrongly taken would change the level
    // checked next.
    EXPECT_FALSE(app(sim).suggest_quality_level(0)) << "the player's choice stands";
    EXPECT_EQ(app(sim).quality_level(), 2);
    sim.restart();
    EXPECT_FALSE(app(sim).suggest_quality_level(0)) << "the stored choice is in force from the start";
    EXPECT_EQ(app(sim).quality_level(), 2);

    sim.load_scene("MainMenu");
    sim.frames(1);
    sim.click("/Canvas/Buttons/Settings");
    sim.click(kQuality + std::string("3"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tick(i), i == 3) << i;
    EXPECT_EQ(app(sim).quality_level(), 2) << "AUTO keeps the picture until the window picks";
    EXPECT_TRUE(app(sim).suggest_quality_level(1)) << "AUTO: the window picks again";
    sim.restart();
    // A different level from the 1 taken before the restart, offered before any scene loads: the
    // stored AUTO must let it through.
    EXPECT_TRUE(app(sim).suggest_quality_level(4)) << "and from the start of the next run";
}

// The music switch and the graphics quality hold across a restart: the music object starts muted and the
// engine starts at the chosen level, and the settings screen ticks it.
TEST_F(SettingsScreen, MusicAndQualityHoldAcrossARestart) {
    sim.click(kMusicOff);
    sim.click(kQuality + std::string("0"));
    sim.restart();
    // Checked before a scene loads, so the level cannot have come from the menu or its settings
    // screen.
    EXPECT_EQ(app(sim).quality_level(), 0) << "the stored quality is in force from the start";
    sim.load_scene("MainMenu");
    sim.frames(2);
    auto* music = sim.object("MAINMEUSOUND").get_component<engine::audio::AudioSource>();
    EXPECT_TRUE(music->mute) << "the music stays off";
    sim.click("/Canvas/Buttons/Settings");
    EXPECT_TRUE(sim.shown(kMusicOn)) << "the switch offers to turn it back on";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tick(i), i == 0) << i;

    // The second half reverses both choices, so a restart that simply fell back to muted music or
    // level 0 would fail.
    sim.click(kMusicOn);
    sim.click(kQuality + std::string("1"));
    sim.restart();
    EXPECT_EQ(app(sim).quality_level(), 2);
    sim.load_scene("MainMenu");
    sim.frames(2);
    EXPECT_FALSE(sim.object("MAINMEUSOUND").get_component<engine::audio::AudioSource>()->mute);
}

TEST_F(SettingsScreen, EachQualityButtonTicksItselfAndPicksEveryOtherEngineLevel) {
    // Button i stands for engine level 2 * i: 0 gives 0, 1 gives 2 and 2 gives 4. Button 3, AUTO,
    // has no fixed level and is left out.
    const int levels[] = {0, 2, 4};
    // Button 0 comes after button 1, so level 0 has to be set by the click and cannot just be the
    // starting level.
    for (int i : {1, 0, 2}) {
        SCOPED_TRACE("quality button " + std::to_string(i));
        sim.click(kQuality + std::to_string(i));
        EXPECT_EQ(app(sim).quality_level(), levels[i]);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(tick(j), j == i);
    }
}

TEST_F(SettingsScreen, TheVolumeSliderSetsTheListenerAtOnceAndTheNextScenesToo) {
    // set_slider returns an error text when it fails, and FAIL ends the test with it. Zero is
    // tried first because silence must be stored as a real value, not treated as missing.
    if (auto error = engine::ui::set_slider(sim.world(), kVolume, 0.0f)) FAIL() << *error;
    EXPECT_FLOAT_EQ(listener(sim), 0.0f);
    EXPECT_FLOAT_EQ(sim.prefs().get_float(keys::Sound, -1.0f), 0.0f);
    if (auto error = engine::ui::set_slider(sim.world(), kVolume, 0.4f)) FAIL() << *error;
    EXPECT_FLOAT_EQ(listener(sim), 0.4f);
    EXPECT_FLOAT_EQ(sim.prefs().get_float(keys::Sound, -1.0f), 0.4f);
    // The mode-1 map applies the stored volume when it starts.
    engine::audio::mixer(sim.world()).set_listener_volume(1.0f);
    // The listener was just forced to 1.0, so the 0.4 expected at the end can only come back from
    // the store.
    sim.load_scene("LevelSelection");
    sim.frames(1);
    sim.click("/Canvas/Modes/RailStation");
    sim.frames(1);
    EXPECT_FLOAT_EQ(listener(sim), 0.4f);
}

TEST_F(SettingsScreen, TheMusicButtonsSwapStoreTheChoiceAndSilenceTheMusic) {
    auto* music = sim.object("MAINMEUSOUND").get_component<engine::audio::AudioSource>();
    // The visible button names the action on offer, so MusicOff shows while the music plays and
    // exactly one of the two is shown at a time.
    EXPECT_TRUE(sim.shown(kMusicOff));
    EXPECT_FALSE(sim.shown(kMusicOn));
    sim.click(kMusicOff);
    // No fallback is passed, so a key that was not written reads as -999 and fails rather than
    // passing as off.
    EXPECT_EQ(sim.stored(game::ProgressKeys::Music), 0);
    EXPECT_TRUE(sim.shown(kMusicOn));
    EXPECT_FALSE(sim.shown(kMusicOff));
    EXPECT_TRUE(music->mute);
    sim.click(kMusicOn);
    EXPECT_EQ(sim.stored(game::ProgressKeys::Music), 1);
    EXPECT_TRUE(sim.shown(kMusicOff));
    EXPECT_FALSE(sim.shown(kMusicOn));
    EXPECT_FALSE(music->mute);
    sim.click(kSettings + "/Panel/Done");
    EXPECT_FALSE(sim.shown(kSettings));
}

TEST_F(SettingsScreen, TheMusicSwitchShowsTheMusicAsItIsOnTheNextVisit) {
    // Regression: after switching the music off and coming back to the menu, the screen claimed it was on.
    sim.click(kMusicOff);
    // Leaves the menu and returns within one run, so the settings screen is built anew while the
    // muted music object lives on.
    sim.load_scene("LevelSelection");
    sim.frames(1);
    sim.load_scene("MainMenu");
    sim.frames(1);
    sim.click("/Canvas/Buttons/Settings");
    EXPECT_TRUE(sim.shown(kMusicOn));
    EXPECT_FALSE(sim.shown(kMusicOff));
    sim.click(kMusicOn);
    // Clicking the switch must still reach the surviving music object after the scene change, not
    // only swap the buttons.
    EXPECT_FALSE(sim.object("MAINMEUSOUND").get_component<engine::audio::AudioSource>()->mute);
}

}  // namespace
}  // namespace trackbed::testing
