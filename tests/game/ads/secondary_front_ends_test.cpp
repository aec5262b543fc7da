// The legacy ad listener's event table (mute, unmute, the load-failure count and its reset, nothing
// without a network), the hooks and the test button, and the identifier and flag holders.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/services/legacy_ad_events.hpp"
#include "game/ads/AdIds.hpp"
#include "game/ads/AdsCaller.hpp"
#include "game/ads/AltAdFrontEnd.hpp"
#include "game/ads/LegacyAdListener.hpp"
#include "game/ads/RemoteCinfigManager.hpp"
#include "game/ads/TestScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/ads/rewarded_video.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using game::LegacyAdListener;

// Every test built on this begins in Level, with the listener left over from Boot. Boot is the one
// scene that holds a LegacyAdListener, so each later lookup of /LegacyAdListener works because the
// object outlives the scene load.
class LegacySim : public Sim {
  public:
    LegacySim() {
        use_fixture(
            {"Boot", "Menu", "Level"},
            {{"Boot",
              R"({"objects": [{"name": "LegacyAdListener", "components": [{"type": "LegacyAdListener"}]}]})"},
             {"Menu", R"({"objects": [{"name": "Menu"}]})"},
             {"Level", R"({"objects": [{"name": "Level"}]})"}});
        frames(1);
        load_scene("Level");
        frames(1);
    }
    // The event travels by object name and operation name through the event source, as a plain
    // string, so the tests cover the dispatch as well as the listener's handling. One frame runs
    // before the caller looks at the result.
    void send(const std::string& ev) {
        world().find_service<engine::services::LegacyAdEventSource>()->send("LegacyAdListener",
                                                                            "onLegacyAdEventReceived", ev);
        frames(1);
    }
    float volume() { return engine::audio::mixer(world()).listener_volume(); }
    LegacyAdListener& listener() { return *object("/LegacyAdListener").get_component<LegacyAdListener>(); }
    // Passing false removes the override instead of forcing a reachable answer, so the online
    // parts of these tests rest on what Application reports by default.
    void offline(bool off) {
        world().find_service<engine::platform::Application>()->set_reachability_override(
            off ? std::optional(engine::platform::Reachability::NotReachable) : std::nullopt);
    }
};

TEST(LegacyAdEvents, FullScreenAdsMuteTheGameAndTheirEndRestoresFullVolume) {
    struct Step {
        const char* ev;
        float volume_after;
    };
    // The steps share one sim and build on each other: LOADEDINTER expects 0.0 because
    // DISPLAYEDINTER muted just before it and a load event leaves the volume alone. The last row
    // follows an unmuted step, so a match that ignored case would show up as 0.0.
    const Step steps[] = {
        {"VIDEOBEGAN", 0.0f},
        {"VIDEOSTOPPED", 1.0f},
        {"DISPLAYEDINTER", 0.0f},
        {"LOADEDINTER", 0.0f},
        {"HIDDENINTER", 1.0f},
        {"DISPLAYEDINTER", 0.0f},
        {"REWARDAPPROVEDINFO|5|coins", 1.0f},
        {"videobegan", 1.0f},  // exact and case-sensitive
    };
    LegacySim sim;
    // Starting from 0.4 tells the two kinds of unmuting apart: VIDEOSTOPPED must give 1.0, so the
    // end of an ad sets full volume and does not bring back the earlier value.
    engine::audio::mixer(sim.world()).set_listener_volume(0.4f);  // the settings' volume
    for (const Step& s : steps) {
        sim.send(s.ev);
        EXPECT_FLOAT_EQ(sim.volume(), s.volume_after) << s.ev;
    }
    EXPECT_EQ(sim.prefs().get_string(game::ProgressKeys::RewardedAdMarker, ""), "rewarded ad is called");
    // Keep this text in step with the engine's own message, since a check for absence cannot
    // notice that the wording has changed.
    EXPECT_FALSE(
        sim.logged("Legacy ad event \"VIDEOBEGAN\" not delivered: no operation 'onLegacyAdEventReceived' "
                   "on a scene object named 'LegacyAdListener'"));
    EXPECT_EQ(sim.world().active_scene(), "Level");
    EXPECT_NE(sim.find("/LegacyAdListener"), nullptr) << "the listener survives scene loads";
}

// Regression: a reward event without a numeric amount used to end its handling before the sound came back.
TEST(LegacyAdEvents, ARewardWithoutANumericAmountStillUnmutes) {
    // Three ways to lack an amount: no separator at all, a word in the amount's place, and an
    // empty field. Each gets a fresh sim, so neither the volume nor the state of an earlier event
    // carries over.
    for (const char* ev : {"REWARDAPPROVEDINFO", "REWARDAPPROVEDINFO|abc|x", "REWARDAPPROVEDINFO||x"}) {
        LegacySim sim;
        // Muted first, because the volume starts at 1.0 and the check after the reward would
        // otherwise hold without any unmuting.
        sim.send("VIDEOBEGAN");
        ASSERT_FLOAT_EQ(sim.volume(), 0.0f);
        sim.send(ev);
        EXPECT_FLOAT_EQ(sim.volume(), 1.0f) << ev;
        EXPECT_TRUE(sim.logged(std::string("Legacy reward event without a numeric amount: \"") + ev + "\""))
            << ev;
    }
}

TEST(LegacyAdEvents, WithoutANetworkNoEventHasAnyEffect) {
    LegacySim sim;
    sim.offline(true);
    for (const char* ev : {"VIDEOBEGAN", "DISPLAYEDINTER", "LOADFAILED", "REWARDAPPROVEDINFO|1|x"})
        sim.send(ev);
    EXPECT_FLOAT_EQ(sim.volume(), 1.0f);
    EXPECT_EQ(sim.listener().count, 0);
    EXPECT_FALSE(sim.prefs().has(game::ProgressKeys::RewardedAdMarker));
    // The listener records the scene name while handling an event, so an empty name shows that it
    // turned back before that step.
    EXPECT_TRUE(sim.listener().ActiveSceneName.empty());
}

TEST(LegacyAdEvents, LoadFailuresCountToAHundredAndTheMenuSceneResetsThem) {
    LegacySim sim;
    // Sent in Level, where nothing resets the count: 150 failures stop at 100.
    for (int i = 0; i < 150; ++i) sim.send("LOADFAILED");
    EXPECT_EQ(sim.listener().count, 100);
    sim.offline(true);
    // Loading the menu does not clear the count by itself. The reset waits for the next event the
    // listener accepts, which is why 100 is still there after the offline LOADEDINTER and 0
    // follows the online one.
    sim.load_scene("Menu");
    sim.frames(1);
    sim.send("LOADEDINTER");
    EXPECT_EQ(sim.listener().count, 100) << "offline, even the menu's reset is ignored";
    sim.offline(false);
    sim.send("LOADEDINTER");
    EXPECT_EQ(sim.listener().count, 0);
    EXPECT_EQ(sim.listener().ActiveSceneName, "Menu");
    sim.send("LOADFAILED");
    EXPECT_EQ(sim.listener().count, 1) << "in the menu each event resets the count before a failure counts";
}

// Both callers sit in one scene, and A is listed first. B starting up must not replace it.
TEST(SecondaryFrontEnds, TheFirstAdsCallerStaysTheInstance) {
    Sim sim;
    sim.use_fixture({"S"}, {{"S", R"({"objects": [{"name": "A", "components": [{"type": "AdsCaller"}]},
                                                   {"name": "B", "components": [{"type": "AdsCaller"}]}]})"}});
    sim.frames(1);
    EXPECT_EQ(game::AdsCaller::Insatance.get(), sim.object("/A").get_component<game::AdsCaller>());
}

TEST(SecondaryFrontEnds, TheTestButtonsRewardWritesItsLineAndTheAltFrontEndOnlyLogs) {
    Sim sim;
    sim.use_fixture({"S"}, {{"S", R"({"objects": [{"name": "Test", "components": [{"type": "TestScript"},
                                                                                   {"type": "AltAdFrontEnd"}]}]})"}});
    // Made after the fixture, this adds the ad manager to the same world and initialises its SDK,
    // so the test button has something to ask for a video.
    RewardedVideo video(sim);
    auto& test = *sim.object("/Test").get_component<game::TestScript>();
    test.ShowRewardedVideo();  // nothing loaded: no video, no reward
    video.ready();
    test.ShowRewardedVideo();
    ASSERT_TRUE(video.showing());
    video.watch_to_end();
    EXPECT_TRUE(sim.logged("Reward Given"));

    auto& alt = *sim.object("/Test").get_component<game::AltAdFrontEnd>();
    // The handlers are called by name, as a scene would call them, so they must stay registered as
    // operations.
    sim.world().call(alt, "HandleInterstitialClosed");
    sim.world().call(alt, "HandleUserEarnedReward");
    EXPECT_TRUE(sim.logged("HandleInterstitialClosed event received"));
    game::AltAdFrontEnd::OutputMessage("hello");
    EXPECT_EQ(game::AltAdFrontEnd::StoredMessage(), "hello");
}

TEST(AdIdentifiers, EachIdentifierComesWithoutSurroundingBlanks) {
    // The values are positional, and their different endings, a1 to a4, would expose two swapped
    // fields. Spaces, tabs and newlines go from both ends, and a value of blanks alone becomes
    // empty.
    const game::AdIds ids(game::AdIDsTemplate{"  key_1 ", "\t00000000000000a1\n", " 00000000000000a2",
                                              "00000000000000a3 ", "00000000000000a4", "  "});
    EXPECT_EQ(ids.SDKId(), "key_1");
    EXPECT_EQ(ids.InterstitialID(), "00000000000000a1");
    EXPECT_EQ(ids.AppOpen(), "00000000000000a2");
    EXPECT_EQ(ids.RewardedAdID(), "00000000000000a3");
    EXPECT_EQ(ids.BannerAdID(), "00000000000000a4");
    EXPECT_EQ(ids.RecID(), "");
}

TEST(RemoteFlags, OneHolderWithItsDefaultsItsKeyNamesAndTheCrossPromotionSettings) {
    Sim sim;
    sim.use_content();
    game::RemoteCinfigManager& flags = game::RemoteCinfigManager::Instance();
    EXPECT_EQ(&flags, &game::RemoteCinfigManager::Instance());
    EXPECT_TRUE(flags.showAppOpenAd);
    for (const bool off :
         {flags.showSettingsAd, flags.showExitAd, flags.showSkipCutSceneAd, flags.showMiniGame})
        EXPECT_FALSE(off);
    EXPECT_EQ(flags.gameplayAdTime, 90);
    // Every key name is its own field's name.
    EXPECT_EQ(flags._appOpenAdString, "_appOpenAdString");
    // The odd spelling is part of the key: field and string must change together or not at all.
    EXPECT_EQ(flags._misionCompleteAdString, "_misionCompleteAdString");
    EXPECT_EQ(flags._gpBannerPositionString, "_gpBannerPositionString");
    EXPECT_EQ(flags._cpNativeAdsString, "_cpNativeAdsString");
    // Only the part after the last slash is compared, so the rest of the link can change freely.
    // Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole string is compared.
    EXPECT_EQ(flags.cpLandScapeLink.substr(flags.cpLandScapeLink.rfind('/') + 1), "MoreAppsRectangle.json");
    EXPECT_EQ(flags.cpNativeLink.substr(flags.cpNativeLink.rfind('/') + 1), "MoreAppsNative.json");
}

}  // namespace
}  // namespace trackbed::testing
