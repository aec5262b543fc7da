// The ad moments of one trip through the real scenes on the game's own offline ad network: what shows
// with and without a network (and when it comes or goes mid-run), one full-screen ad per trip through
// the level selection, the legacy listener hearing the ads, and a returning player's app-open ad.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/services/ad_mediation.hpp"
#include "game/ads/LegacyAdListener.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

using engine::platform::Reachability;
using engine::services::AdFormat;

constexpr const char* kNoConnection = "NO CONNECTION: VIDEOS NEED THE INTERNET";

// What the player met at each ad moment of the trip.
struct Moments {
    bool banner = false;          // the main menu's banner drawn (loaded and visible)
    bool map_ad = false;          // a full-screen ad as the rail-station map opens
    bool muted_under_ad = false;  // the legacy listener silenced the game under that ad
    std::string video_notice;     // what a video button says on the map
    bool mission_ad = false;      // a full-screen ad as the mission starts
    bool back_on_map_ad = false;  // a full-screen ad on the map after level 1 is complete
    bool network_error = false;   // a load failed for want of a network
};

// Closes the full-screen ad if one shows; true when one did.
bool closed_ad(MenuSim& sim) {
    if (!sim.network().showing()) return false;
    sim.network().close_showing();
    sim.frames(1);
    return true;
}

void go_offline(MenuSim& sim, std::optional<Reachability> reachability) {
    sim.world().service<engine::platform::Application>().set_reachability_override(reachability);
}

// A first launch: start-up, the privacy note accepted, PLAY, RAIL STATION, level 1, START, the
// objective's OK, the mission completed, Next back to the map. `then` replaces the network's answer as the
// player presses RAIL STATION.
Moments trip(MenuSim& sim, std::optional<Reachability> then = std::nullopt) {
    Moments m;
    sim.meet_every_vehicle(false);
    sim.load_scene(sim.world().build_list().front());
    sim.seconds(2);
    EXPECT_EQ(sim.scene(), "MainMenu");
    sim.click("/Canvas/PrivacyDialog/Panel/Accept");
    sim.seconds(2);
    for (const auto& b : sim.network().banners()) m.banner = m.banner || (b.visible && b.loaded);

    sim.click("/Canvas/Play");
    sim.frames(3);
    EXPECT_EQ(sim.scene(), "LevelSelection");
    if (then) go_offline(sim, *then);
    sim.click("/Canvas/Modes/RailStation");
    sim.frames(2);
    m.muted_under_ad = engine::audio::mixer(sim.world()).listener_volume() == 0.0f;
    m.map_ad = closed_ad(sim);
    m.video_notice = sim.ad_manager().RewardedWaitNotice();

    sim.click("/Canvas/Levels/Mode1Panel/MapView/Content/1");
    sim.click("/Canvas/Levels/StartStation");
    sim.seconds(5.05);
    sim.frames(2);
    EXPECT_EQ(sim.scene(), "GamePlay");
    m.mission_ad = closed_ad(sim);
    sim.click("/DialogCanvas/ObjectiveDialog/Panel/OKButton");
    sim.frames(1);
    sim.click("/MessageCard/Card/Panel/First");  // the dump truck's controls card, first drive
    sim.seconds(40);
    EXPECT_TRUE(
        sim.world().call(*sim.object("/GamePlay").get_component<game::GamePlayScript>(), "ShowGameComplete"));
    sim.seconds(3.05);
    sim.click("/DialogCanvas/CompleteDialog/Panel/NextButton");
    sim.seconds(1.05);
    sim.frames(2);
    EXPECT_EQ(sim.scene(), "LevelSelection");
    m.back_on_map_ad = closed_ad(sim);
    EXPECT_EQ(sim.stored(game::ProgressKeys::T_Levels), 2) << "level 1 completed whatever the ads did";
    m.network_error = engine::Log::contains_fragment("failed to load with error code: NetworkError");
    return m;
}

struct ReachabilityCase {
    const char* name;
    const char* setting;                // the data folder's "reachability_override"
    std::optional<Reachability> later;  // what the network says from RAIL STATION on
    Moments expected;
};

class AdReachability : public ::testing::TestWithParam<ReachabilityCase> {};

TEST_P(AdReachability, TheAdsOfOneTripFollowTheNetwork) {
    const ReachabilityCase c = GetParam();
    MenuSim sim{WithOfflineAds{}};
    std::ofstream(sim.data_dir() / "settings.json") << R"({"reachability_override": ")" << c.setting << "\"}";
    sim.restart();
    const Moments m = trip(sim, c.later);
    EXPECT_EQ(m.banner, c.expected.banner);
    EXPECT_EQ(m.map_ad, c.expected.map_ad);
    EXPECT_EQ(m.muted_under_ad, c.expected.muted_under_ad);
    EXPECT_EQ(m.video_notice == kNoConnection, c.expected.video_notice == kNoConnection) << m.video_notice;
    EXPECT_EQ(m.mission_ad, c.expected.mission_ad);
    EXPECT_EQ(m.back_on_map_ad, c.expected.back_on_map_ad);
    EXPECT_EQ(m.network_error, c.expected.network_error);
}

// Online: the map's ad, none at the mission's start (the same trip), one back on the map 49 s of play
// later. Off line: nothing but the notice. Gone mid-run: the loaded ad is given up. Back mid-run: the
// load under way was asked off line and fails, and the back-off's next retry fills once the mission runs.
INSTANTIATE_TEST_SUITE_P(
    Table, AdReachability,
    ::testing::Values(
        ReachabilityCase{"Lan", "lan", std::nullopt, {true, true, true, "", false, true, false}},
        ReachabilityCase{"Carrier", "carrier", std::nullopt, {true, true, true, "", false, true, false}},
        ReachabilityCase{
            "None", "none", std::nullopt, {false, false, false, kNoConnection, false, false, true}},
        ReachabilityCase{"GoneAtTheMap",
                         "lan",
                         Reachability::NotReachable,
                         {true, false, false, kNoConnection, false, false, true}},
        ReachabilityCase{"BackAtTheMap",
                         "none",
                         Reachability::ViaLocalArea,
                         {false, false, false, "", false, true, true}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The same trip as a player in the window makes it, lingering: a minute on the map after its ad still
// brings no second ad at the mission's start, and the mission's own ad moment after the start may.
TEST(AdTrip, OneFullScreenAdFromTheLevelMapToTheMissionsStart) {
    MenuSim sim{WithOfflineAds{}};
    sim.load_scene(sim.world().build_list().front());
    sim.seconds(2);
    sim.click("/Canvas/PrivacyDialog/Panel/Accept");
    sim.seconds(2);
    sim.click("/Canvas/Play");
    sim.frames(3);
    sim.click("/Canvas/Modes/RailStation");
    sim.frames(2);
    ASSERT_TRUE(closed_ad(sim)) << "the map's ad";
    sim.seconds(60);
    sim.click("/Canvas/Levels/Mode1Panel/MapView/Content/1");
    sim.click("/Canvas/Levels/StartStation");
    sim.seconds(5.05);
    sim.frames(2);
    ASSERT_EQ(sim.scene(), "GamePlay");
    EXPECT_FALSE(closed_ad(sim)) << "the mission's start is in the same trip";
    sim.click("/DialogCanvas/ObjectiveDialog/Panel/OKButton");
    sim.frames(1);
    sim.ad_manager().ShowGamePlayInterstitial();
    sim.frames(1);
    EXPECT_TRUE(closed_ad(sim)) << "once the mission runs, its ad moments pace as usual";
}

// The offline network's ads reach the start-up scene's legacy listener by their event strings: the game
// falls silent under a video and comes back when it ends, and failures are counted.
TEST(LegacyEvents, TheListenerHearsTheOfflineNetworksAds) {
    MenuSim sim{WithOfflineAds{}};
    sim.load_scene(sim.world().build_list().front());
    sim.seconds(2);
    sim.click("/Canvas/PrivacyDialog/Panel/Accept");
    auto& mixer = engine::audio::mixer(sim.world());
    auto* listener = sim.object("/LegacyAdListener").get_component<game::LegacyAdListener>();
    ASSERT_NE(listener, nullptr) << "the listener survives the start-up scene";
    sim.ad_manager().AdTime = 0;  // the pacing window open for the video
    sim.ad_manager().ItsShowTime = true;
    sim.ad_manager().ShowRewardedAd([] {});
    sim.frames(1);
    ASSERT_TRUE(sim.network().showing());
    EXPECT_EQ(mixer.listener_volume(), 0.0f) << "VIDEOBEGAN";
    sim.seconds(6);
    EXPECT_EQ(sim.prefs().get_string(game::ProgressKeys::RewardedAdMarker, ""), "rewarded ad is called");
    sim.network().close_showing();
    sim.frames(1);
    EXPECT_EQ(mixer.listener_volume(), 1.0f) << "VIDEOSTOPPED";

    go_offline(sim, Reachability::NotReachable);
    sim.ad_manager().LoadInterstitial();
    sim.seconds(1.1);
    EXPECT_TRUE(engine::Log::contains_fragment("Interstitial failed to load with error code: NetworkError"));
    EXPECT_EQ(listener->count, 0) << "off line the listener ignores the failures it hears";
}

// A returning player is welcomed on the main menu (the start-up scene leaves before its own moment), and
// again after a minute away from the window; a first launch and a short absence are not.
TEST(AppOpen, ALaterLaunchAndAMinuteAwayShowTheWelcomeBack) {
    for (const bool first : {true, false}) {
        MenuSim sim{WithOfflineAds{}};
        if (!first) sim.prefs().set_int(game::ProgressKeys::FirstStart, 1);
        sim.load_scene(sim.world().build_list().front());
        sim.seconds(3);
        ASSERT_EQ(sim.scene(), "MainMenu");
        const auto shown = sim.network().showing();
        EXPECT_EQ(shown.has_value(), !first) << first;
        if (shown) {
            EXPECT_EQ(shown->format, AdFormat::AppOpen);
        }
        if (first) sim.click("/Canvas/PrivacyDialog/Panel/Accept");
        closed_ad(sim);
        sim.seconds(2);

        auto& app = sim.world().service<engine::platform::Application>();
        app.note_resumed(20);
        sim.frames(2);
        EXPECT_FALSE(sim.network().showing()) << "20 s away";
        app.note_resumed(75);
        sim.frames(2);
        ASSERT_TRUE(sim.network().showing()) << "75 s away";
        EXPECT_EQ(sim.network().showing()->format, AdFormat::AppOpen);
    }
}

}  // namespace
}  // namespace trackbed::testing
