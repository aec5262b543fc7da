// The ad manager over the scripted network: load retries and their back-off, the pacing window on game
// time, rewarded requests and their notices, the status lines, the first run's privacy hold, and the
// lucky wheel it opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/input.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/LuckyWheelScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/ads/rewarded_video.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using engine::services::AdErrorCode;
using engine::services::AdFormat;
using engine::services::AdOperation;
using game::AdManager;

// A scene holding the ad manager (as the start-up scene does) with its status lines and its notice.
constexpr const char* kAdScene = R"({"objects": [
  {"name": "AdManager", "components": [{"type": "AdManager", "InterText": "/AdManager/Inter",
                                        "RewardedText": "/AdManager/Rewarded", "VideoNotice": "/AdManager/Notice",
                                        "VideoNoticeText": "/AdManager/Notice/Text", "NoticeSeconds": 2.5}],
   "children": [{"name": "Inter", "components": [{"type": "Text"}]},
                {"name": "Rewarded", "components": [{"type": "Text"}]},
                {"name": "Notice", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]},
  {"name": "Stage"}]})";

// Runs the ad manager against a scripted network, so that each test decides when an ad loads,
// opens, closes or pays, and then counts the Show and Load calls the manager made. Events are
// raised by hand and at least a frame runs before their effect on texts is read. Game time
// advances through seconds and frames, and a time_scale of 0 stands for a frozen game in which
// frames still pass. AdSim covers loading, pacing, rewards and status lines on a small scene; the
// wheel tests and the first privacy test work on menu scenes through MenuSim.
class AdSim : public Sim {
  public:
    AdSim() {
        use_fixture({"Boot", "Other"}, {{"Boot", kAdScene}, {"Other", R"({"objects": [{"name": "Other"}]})"}},
                    {}, false);
        // Stored before the scene loads, because the manager holds back full-screen ads until the
        // privacy choice is made; without it the pacing tests would never see a show.
        prefs().set_int(game::ProgressKeys::FirstStart, 1);  // the privacy policy accepted earlier
        load_scene("Boot");
        frames(1);
        // Raised only once the scene holds a manager to hear it. Afterwards a load is pending for
        // both the interstitial and the rewarded unit, which the retry tests count on.
        ads().raise_initialised();
        frames(1);
    }
    // Looks the instance up on every call instead of keeping a pointer, and needs a live manager,
    // since the result is dereferenced unchecked.
    AdManager& m() { return *AdManager::Instance.get(); }
    std::string inter() { return object("/AdManager/Inter").get_component<engine::ui::Text>()->text; }
    std::string rewarded() { return object("/AdManager/Rewarded").get_component<engine::ui::Text>()->text; }
    bool notice() { return object("/AdManager/Notice").active_self(); }
    std::string notice_text() {
        return object("/AdManager/Notice/Text").get_component<engine::ui::Text>()->text;
    }
    // Counts run over the whole life of the sim, so later checks expect totals such as 2, not the
    // number since the last check.
    std::size_t shows(AdFormat f) { return ads().count_calls(AdOperation::Show, f); }
    std::size_t loads(AdFormat f) { return ads().count_calls(AdOperation::Load, f); }
    // The unit ids are read from the manager, so the tests hold no copy that could drift from it.
    void interstitial_ready() { ads().set_ready(AdFormat::Interstitial, m().interstitialID, true); }
    void video_ready() { ads().set_ready(AdFormat::Rewarded, m().rewardedAdID, true); }
};

// ---- load retries -------------------------------------------------------------------------------------

TEST(AdRetry, ConsecutiveFailuresWaitTwoFourEightUpToSixtyFourAndASuccessStartsAgainAtTwo) {
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        // A new sim for each format keeps the failures of one from lengthening the waits of the
        // other.
        AdSim sim;
        const std::string unit =
            format == AdFormat::Interstitial ? sim.m().interstitialID : sim.m().rewardedAdID;
        // Fails the pending load and measures how long until the next one is requested.
        auto fail_and_wait = [&]() -> double {
            EXPECT_TRUE(sim.ads().resolve_load(unit, false, AdErrorCode::NoFill));
            sim.frames(1);
            // Counted after the frame that delivers the failure, so that only the retry can change
            // the number.
            const std::size_t before = sim.loads(format);
            double waited = 0;
            // Steps of a quarter second can overshoot the true wait by up to 0.25, hence the
            // tolerance of 0.3 below. The limit of 100 s ends the loop when no retry comes, and
            // lies well above the longest wait of 64.
            while (sim.loads(format) == before && waited < 100) {
                sim.seconds(0.25);
                waited += 0.25;
            }
            return waited;
        };
        // The failures follow one another on the same manager, so each wait builds on the one
        // before. The repeated 64 shows that the wait neither grows past its cap nor wraps round
        // to the start.
        for (const double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0, 64.0})
            EXPECT_NEAR(fail_and_wait(), expected, 0.3) << ad_format_name(format);
        ASSERT_TRUE(sim.ads().resolve_load(unit, true));
        sim.frames(1);
        (format == AdFormat::Interstitial ? sim.m().LoadInterstitial() : sim.m().LoadRewardedAd());
        // The success used up the pending load, so a new one is requested by hand above for the
        // helper to fail. A wait of 2 instead of 64 shows that the success cleared the failure
        // count.
        EXPECT_NEAR(fail_and_wait(), 2.0, 0.3) << "after a success, " << ad_format_name(format);
    }
}

TEST(AdRetry, APendingRetryWaitsWhileTheGameIsFrozen) {
    AdSim sim;
    ASSERT_TRUE(sim.ads().resolve_load(sim.m().interstitialID, false, AdErrorCode::NetworkError));
    sim.frames(1);
    EXPECT_EQ(sim.inter(), "Inter is Loading") << "the failure itself leaves the line as it was";
    // The count is taken after the failure and before the freeze; both later checks compare with
    // it.
    const std::size_t before = sim.loads(AdFormat::Interstitial);
    sim.world().time().time_scale = 0.0f;
    sim.frames(600);  // ten real seconds behind an objective dialog
    EXPECT_EQ(sim.loads(AdFormat::Interstitial), before);
    sim.world().time().time_scale = 1.0f;
    sim.seconds(2.1);
    // Only one frame of the 2 s wait had run before the freeze, so nearly all of it was still to
    // come. Exactly one more load shows that the frozen frames neither shortened the wait nor
    // piled up retries.
    EXPECT_EQ(sim.loads(AdFormat::Interstitial), before + 1);
}

// ---- pacing ------------------------------------------------------------------------------------------

TEST(AdPacing, OneInterstitialPerThirtySecondsOfRunningGameTime) {
    AdSim sim;
    sim.interstitial_ready();
    sim.m().ShowMainMenuInterstitial();
    EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1u);
    EXPECT_EQ(sim.inter(), "Inter is Showing");
    // ItsShowTime is the flag of the pacing window: true while an interstitial may show, and
    // cleared by showing one.
    EXPECT_FALSE(sim.m().ItsShowTime);
    sim.ads().raise_hidden(sim.m().interstitialID);
    sim.frames(1);

    // An ad is made ready again first, so that pacing is the only thing left that can hold back
    // the next show.
    sim.interstitial_ready();
    sim.seconds(10);
    sim.m().ShowGamePlayInterstitial();
    EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1u) << "10 s later the window is still closed";

    sim.world().time().time_scale = 0.0f;
    // If frozen frames counted, 10 + 40 s would be well past the 30 and the request below would
    // show an ad.
    sim.frames(60 * 40);  // forty real seconds frozen: the countdown stands still
    sim.m().ShowGamePlayInterstitial();
    EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1u);

    sim.world().time().time_scale = 1.0f;
    // Running time is now 10 + 20.1 = 30.1 s. The extra tenth keeps the check clear of rounding at
    // the boundary.
    sim.seconds(20.1);
    sim.m().ShowGamePlayInterstitial();
    EXPECT_EQ(sim.shows(AdFormat::Interstitial), 2u) << "30 s of running time after the first";
}

// A player in the window looks at an ad for a while before closing it; a replay closes it at once. The
// pacing counts the time played after the close, so both see the next ad after the same play.
TEST(AdPacing, TimeSpentLookingAtAnAdDoesNotBringTheNextOneCloser) {
    // With 25 s of looking, a countdown started when the ad opened would stand at 25 + 20 = 45 s
    // at the first check and let the next ad through too early. The 0 s case is the replay that
    // closes at once.
    for (const double looked : {0.0, 25.0}) {
        AdSim sim;
        sim.interstitial_ready();
        sim.m().ShowMainMenuInterstitial();
        ASSERT_EQ(sim.shows(AdFormat::Interstitial), 1u);
        // These seconds run at normal speed before the hidden event, so the manager itself has to
        // leave them out of the countdown.
        sim.seconds(looked);
        sim.ads().raise_hidden(sim.m().interstitialID);
        sim.frames(1);
        sim.interstitial_ready();
        sim.seconds(20);
        sim.m().ShowMainMenuInterstitial();
        EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1u) << "looked " << looked << " s: 20 s of play";
        sim.seconds(10.1);
        sim.m().ShowMainMenuInterstitial();
        EXPECT_EQ(sim.shows(AdFormat::Interstitial), 2u) << "looked " << looked << " s: 30 s of play";
    }
}

TEST(AdPacing, NoInterstitialOverAnother) {
    AdSim sim;
    sim.interstitial_ready();
    sim.m().ShowMainMenuInterstitial();
    // The first ad is never hidden in this test, so it is still on screen. With the window open
    // and another ad ready, that alone must stop the second show.
    sim.m().ItsShowTime = true;  // even with the window forced open
    sim.interstitial_ready();
    sim.m().ShowGamePlayInterstitial();
    EXPECT_EQ(sim.shows(AdFormat::Interstitial), 1u);
}

// ---- rewarded videos -----------------------------------------------------------------------------------

TEST(RewardedRequests, InsideThePacingWindowNothingShowsNothingIsGrantedAndTheNoticeSaysWhen) {
    AdSim sim;
    sim.interstitial_ready();
    sim.video_ready();
    sim.m().ShowMainMenuInterstitial();
    sim.ads().raise_hidden(sim.m().interstitialID);
    // Of the 30 s that start at the close, 11.5 are used here, which leaves 18.5 and so the 19 in
    // the notice.
    sim.seconds(11.5);
    int granted = 0;
    sim.m().ShowRewardedAd([&] { ++granted; });
    EXPECT_EQ(sim.shows(AdFormat::Rewarded), 0u);
    sim.ads().raise_reward(sim.m().rewardedAdID);  // a stray reward event finds the callback, as the SDK may
    sim.frames(1);
    EXPECT_TRUE(sim.notice());
    EXPECT_EQ(sim.notice_text(), "NEXT VIDEO IN 19 S") << "18.5 s of play left, rounded up";
    // The scene sets NoticeSeconds to 2.5, so the notice must be gone after 180 frames, which are
    // three seconds.
    sim.frames(60 * 3);  // real seconds
    EXPECT_FALSE(sim.notice()) << "the notice goes by itself";

    // Once the window opens the video shows, and showing it leaves the window open.
    sim.seconds(18.6);
    granted = 0;
    sim.m().ShowRewardedAd([&] { ++granted; });
    EXPECT_EQ(sim.shows(AdFormat::Rewarded), 1u);
    EXPECT_EQ(sim.rewarded(), "Showing Rewarded Ad...");
    // The window holds rewarded videos back but is not closed by them, unlike the interstitial,
    // which clears this flag when it shows.
    EXPECT_TRUE(sim.m().ItsShowTime) << "a rewarded video does not delay the next interstitial";
}

TEST(RewardedRequests, TwoRequestsBeforeAShowKeepOnlyTheSecondCallback) {
    AdSim sim;
    std::string paid;
    sim.m().ShowRewardedAd([&] { paid += "first"; });
    // No video is ready, so neither request shows anything; each only leaves its callback behind,
    // and the later one replaces the earlier.
    sim.m().ShowRewardedAd([&] { paid += "second"; });
    EXPECT_EQ(sim.shows(AdFormat::Rewarded), 0u);
    sim.video_ready();
    // Passing a new callback here would replace the second one and hide which of the two had been
    // kept, so the stored one is handed back.
    sim.m().ShowRewardedAd(sim.m().GiveRewardAction);  // a third tap with the callback that stands
    ASSERT_EQ(sim.shows(AdFormat::Rewarded), 1u);
    sim.ads().raise_reward(sim.m().rewardedAdID);
    sim.frames(1);
    // Both callbacks append to the same string, so a first callback that still ran, or a second
    // that ran twice, would show up here.
    EXPECT_EQ(paid, "second");
    EXPECT_TRUE(sim.logged("reward Given"));
    // The line is logged at error level although nothing went wrong. The status test, which
    // accepts no error lines, therefore raises no reward.
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "reward Given"));
}

TEST(RewardedRequests, TheNoticeNamesWhyNoVideoCanShow) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and reach the simulation
        // through their argument.
        void (*arrange)(AdSim&);
        const char* notice;
    };
    // The offline case leaves the first load pending as well, so its message has to take
    // precedence over the loading one. In the no-fill case the retry is just under 2 s away and
    // the notice says 3, so a player who waits that long comes back after the next load has been
    // requested.
    const Case cases[] = {
        {"still loading", [](AdSim&) {}, "VIDEO LOADING, TRY AGAIN IN A FEW SECONDS"},
        {"no fill, retry in 2 s",
         [](AdSim& s) {
             s.ads().resolve_load(s.m().rewardedAdID, false, AdErrorCode::NoFill);
             s.frames(1);
         },
         "NO VIDEO AVAILABLE, TRY AGAIN IN 3 S"},
        {"offline",
         [](AdSim& s) {
             s.world().find_service<engine::platform::Application>()->set_reachability_override(
                 engine::platform::Reachability::NotReachable);
         },
         "NO CONNECTION: VIDEOS NEED THE INTERNET"},
    };
    for (const Case& c : cases) {
        AdSim sim;
        c.arrange(sim);
        sim.m().ShowRewardedAd([] {});
        EXPECT_TRUE(sim.notice()) << c.name;
        EXPECT_EQ(sim.notice_text(), c.notice) << c.name;
    }
}

// ---- status lines ----------------------------------------------------------------------------------------

TEST(AdStatus, EachEventShowsItsLine) {
    AdSim sim;
    EXPECT_EQ(sim.inter(), "Inter is Loading");
    EXPECT_EQ(sim.rewarded(), "Loading Rewarded Ad...");
    // A null text means that the step does not check that line, not that the line must be empty.
    struct Step {
        void (*raise)(AdSim&);
        const char* inter;
        const char* rewarded;
    };
    // The steps share one sim and depend on their order: the two resolve_load calls answer the
    // loads left pending by the set-up, and each hidden event brings its line back to loading
    // because the next ad is then requested.
    const Step steps[] = {
        {[](AdSim& s) { s.ads().resolve_load(s.m().interstitialID, true); }, "Inter is Loaded", nullptr},
        {[](AdSim& s) { s.ads().raise_revenue_paid(s.m().interstitialID); }, "Inter Review Paid", nullptr},
        {[](AdSim& s) { s.ads().raise_hidden(s.m().interstitialID); }, "Inter is Loading", nullptr},
        {[](AdSim& s) { s.ads().resolve_load(s.m().rewardedAdID, false, AdErrorCode::NoFill); }, nullptr,
         "Loading Rewarded Ad... NoFill"},
        {[](AdSim& s) { s.ads().raise_loaded(s.m().rewardedAdID); }, nullptr, "Loaded Rewarded Ad..."},
        {[](AdSim& s) { s.ads().raise_displayed(s.m().rewardedAdID); }, nullptr, "Displayed Rewarded Ad..."},
        {[](AdSim& s) { s.ads().raise_clicked(s.m().rewardedAdID); }, nullptr, "Clicked Rewarded Ad..."},
        {[](AdSim& s) { s.ads().raise_revenue_paid(s.m().rewardedAdID); }, nullptr,
         "Revenue Paid By Rewarded Ad..."},
        {[](AdSim& s) { s.ads().raise_hidden(s.m().rewardedAdID); }, nullptr, "Loading Rewarded Ad..."},
    };
    for (const Step& step : steps) {
        step.raise(sim);
        // The line is read a frame after the event, once the manager has had a chance to handle
        // it.
        sim.frames(1);
        if (step.inter) {
            EXPECT_EQ(sim.inter(), step.inter);
        }
        if (step.rewarded) {
            EXPECT_EQ(sim.rewarded(), step.rewarded);
        }
    }
    EXPECT_TRUE(sim.logged("Interstitial dismissed"));
    EXPECT_TRUE(sim.logged("Rewarded ad dismissed"));
    // Only "reward Given" and "Not Connected to Internet" are errors; none of these events is.
    for (const auto& line : engine::Log::lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// ---- the lucky wheel
// ---------------------------------------------------------------------------------------

TEST(LuckyWheel, WithoutANetworkTheWheelStaysShutAndTheSceneAlone) {
    MenuSim sim;
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    sim.world().find_service<engine::platform::Application>()->set_reachability_override(
        engine::platform::Reachability::NotReachable);
    // The dialog is only hidden, not accepted, to clear the way to the wheel button; no privacy
    // choice is stored by this.
    sim.object("/Canvas/PrivacyDialog").set_active(false);
    sim.click("/Canvas/LuckyWheel");
    // The same three frames are enough for the wheel to load when there is a network, so its
    // absence below means refused and not merely late.
    sim.frames(3);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "Not Connected to Internet"));
    EXPECT_EQ(sim.find("/LuckyWheel"), nullptr);
    EXPECT_TRUE(sim.shown("/Canvas/WheelOffline")) << "the player is told why";
    sim.frames(60 * 3);
    EXPECT_FALSE(sim.shown("/Canvas/WheelOffline"));
}

TEST(LuckyWheel, ASpinEasesToAStopPaysTheChipUnderThePointerOnceAndCloseLeavesTheMenu) {
    MenuSim sim;
    // A known starting balance lets the payout be checked exactly, whichever prize the spin lands
    // on.
    sim.prefs().set_int(game::ProgressKeys::Cash, 100);
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    sim.object("/Canvas/PrivacyDialog").set_active(false);
    sim.click("/Canvas/LuckyWheel");
    sim.frames(3);  // loaded asynchronously, on top
    ASSERT_NE(sim.find("/LuckyWheel"), nullptr);
    EXPECT_EQ(sim.scene(), "MainMenu");
    EXPECT_NE(sim.find("/Canvas/Play"), nullptr) << "the menu stays under the wheel";
    // Refers to a component inside the wheel's own scene, so it must not be used after Collect
    // closes that scene.
    auto& wheel = *sim.object("/LuckyWheel/LuckyWheelCanvas/Card").get_component<game::LuckyWheelScript>();

    sim.click("/LuckyWheel/LuckyWheelCanvas/Card/Spin");
    ASSERT_TRUE(wheel.Spinning());
    // Pressed in mid-spin on purpose: closing now would lose the prize, and the menu below must
    // not react to the same key either.
    sim.tap(engine::platform::Key::Escape);
    ASSERT_NE(sim.find("/LuckyWheel"), nullptr) << "Escape waits for the prize";
    EXPECT_FALSE(sim.shown("/Canvas/ExitDialouge")) << "nor does the menu under the wheel take it";
    // Ease-out: the first second covers far more of the turn than the last.
    sim.frames(60);
    const float after_first = wheel.Angle();
    sim.frames(60 * 3);
    const float before_last = wheel.Angle();
    sim.frames(40);
    // The last stretch is 40 frames, two thirds of a second near the end of the turn. It must
    // cover less than a quarter of the angle of the first second, which a wheel turning at
    // constant speed would not do.
    EXPECT_GT(after_first, 4 * (wheel.Angle() - before_last));
    sim.frames(30);
    ASSERT_FALSE(wheel.Spinning());
    // Won is an index into Prizes. A negative value becomes a huge one in the cast, so at() throws
    // instead of reading outside the list.
    const int prize = wheel.Prizes.at(static_cast<std::size_t>(wheel.Won()));
    EXPECT_EQ(sim.stored(game::ProgressKeys::Cash), 100 + prize);
    EXPECT_EQ(sim.text("/LuckyWheel/LuckyWheelCanvas/Card/Result"),
              "YOU WON " + std::to_string(prize) + " CASH!");
    EXPECT_FALSE(sim.shown("/LuckyWheel/LuckyWheelCanvas/Card/Spin")) << "one spin";
    // Called directly, past the hidden button, so the script itself must refuse. The 300 frames
    // are about the length of a whole spin, time enough for a second payout to show.
    wheel.Spin();
    sim.frames(300);
    EXPECT_EQ(sim.stored(game::ProgressKeys::Cash), 100 + prize);

    sim.click("/LuckyWheel/LuckyWheelCanvas/Card/Collect");
    sim.frames(1);
    EXPECT_EQ(sim.find("/LuckyWheel"), nullptr);
    EXPECT_EQ(sim.scene(), "MainMenu");
}

TEST(LuckyWheel, EscapeClosesTheWheelBeforeASpin) {
    MenuSim sim;
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    sim.object("/Canvas/PrivacyDialog").set_active(false);
    sim.click("/Canvas/LuckyWheel");
    sim.frames(3);
    ASSERT_NE(sim.find("/LuckyWheel"), nullptr);
    // Nothing is at stake before a spin, so here Escape closes the wheel at once. The press must
    // end there and not also open the exit dialog of the menu underneath.
    sim.tap(engine::platform::Key::Escape);
    EXPECT_EQ(sim.find("/LuckyWheel"), nullptr);
    EXPECT_FALSE(sim.shown("/Canvas/ExitDialouge")) << "one step per press";
}

// A wheel that could be spun again once closed and opened again in the same launch passed every other
// test. Reopened on the same menu or after a trip through another screen it offers no spin and pays
// nothing; the next launch spins again.
TEST(LuckyWheel, OneSpinPerLaunchHoldsWhenTheWheelIsOpenedAgainUntilTheNextLaunch) {
    const std::string card = "/LuckyWheel/LuckyWheelCanvas/Card";
    MenuSim sim;
    // Returns the component of the wheel just opened. The reference is good only until that wheel
    // closes, so every opening must take a new one. The privacy dialog is hidden each time because
    // no choice is ever stored, and a reloaded menu may show it again.
    auto open_wheel = [&]() -> game::LuckyWheelScript& {
        sim.object("/Canvas/PrivacyDialog").set_active(false);
        sim.click("/Canvas/LuckyWheel");
        sim.frames(3);
        return *sim.object(card).get_component<game::LuckyWheelScript>();
    };
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    open_wheel();
    sim.click(card + "/Spin");
    // Six seconds cover the whole spin, so the prize is paid before Collect is clicked.
    sim.frames(60 * 6);
    sim.click(card + "/Collect");
    sim.frames(1);
    // The balance after the first payout is the value that every later opening must leave
    // untouched.
    const int cash = sim.stored(game::ProgressKeys::Cash);
    ASSERT_GT(cash, 0) << "the first spin pays";

    struct Case {
        const char* what;
        // A std::function here, because the second case captures the sim.
        std::function<void()> before;
    };
    const Case cases[] = {
        {"on the same menu", [] {}},
        {"after the level selection and back",
         [&] {
             // Loading other scenes discards the menu's objects, so a mark kept on one of them
             // would be lost. The used spin has to be remembered somewhere that outlives a scene.
             sim.load_scene("LevelSelection");
             sim.frames(2);
             sim.load_scene("MainMenu");
             sim.frames(2);
         }},
    };
    for (const Case& c : cases) {
        c.before();
        game::LuckyWheelScript& wheel = open_wheel();
        EXPECT_FALSE(sim.shown(card + "/Spin")) << c.what;
        EXPECT_EQ(sim.text(card + "/Result"), "ONE SPIN PER VISIT: COME BACK NEXT TIME!") << c.what;
        wheel.Spin();  // as a stale button or a call by name would
        // As long as the first spin was given, so that a payout which came only at the end of a
        // turn would also be caught.
        sim.frames(60 * 6);
        EXPECT_FALSE(wheel.Spinning()) << c.what;
        EXPECT_EQ(sim.stored(game::ProgressKeys::Cash), cash) << c.what;
        sim.tap(engine::platform::Key::Escape);
        // An assertion, not an expectation: the next case clicks the menu button and needs the old
        // wheel out of the way.
        ASSERT_EQ(sim.find("/LuckyWheel"), nullptr) << c.what;
    }

    // The ad manager is set up again after the restart. That the spin is offered once more shows
    // that its use is tied to the launch and not kept in the stored preferences.
    sim.restart();
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    game::LuckyWheelScript& wheel = open_wheel();
    ASSERT_TRUE(sim.shown(card + "/Spin")) << "a new launch";
    sim.click(card + "/Spin");
    EXPECT_TRUE(wheel.Spinning());
}

// ---- ads that wait for the player
// ------------------------------------------------------------------------------

TEST(PrivacyHold, NoFullScreenAdBeforeTheFirstRunsPrivacyChoice) {
    MenuSim sim;
    sim.load_scene("Startup");
    sim.frames(1);
    sim.ads().raise_initialised();
    sim.frames(1);
    // An ad is ready before the menu opens, so a count of 0 there means that the manager held it
    // back and not that it had nothing to show.
    sim.ads().set_ready(AdFormat::Interstitial, AdManager::Instance->interstitialID, true);
    sim.load_scene("MainMenu");
    sim.frames(2);
    ASSERT_TRUE(sim.shown("/Canvas/PrivacyDialog"));
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Show, AdFormat::Interstitial), 0u);
    sim.ads().set_ready(AdFormat::AppOpen, AdManager::Instance->AppOpenID, true);
    AdManager::Instance->ShowAppOpen();
    AdManager::Instance->ShowGamePlayInterstitial();
    // This counts shows of every format. The app-open ad and the gameplay interstitial were both
    // ready and asked for directly, yet neither adds to the banner's one.
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Show), 1u) << "only the banner";

    // Accepting through the real button stores the choice. The interstitial made ready earlier was
    // never used, so it can show as soon as the hold is lifted.
    sim.click("/Canvas/PrivacyDialog/Panel/Accept");
    sim.frames(1);
    EXPECT_FALSE(sim.shown("/Canvas/PrivacyDialog"));
    AdManager::Instance->ShowMainMenuInterstitial();
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Show, AdFormat::Interstitial), 1u);
}

// The shipped start-up scene leaves for the menu after a second, before the app-open moment (8 s); a
// start-up that waits past it shows the ad to a returning player only.
const char* kSlowStartUp = R"({"objects": [
  {"name": "AdManager", "components": [{"type": "AdManager"}]},
  {"name": "Starter", "components": [{"type": "Starter"}, {"type": "SceneSwitch_Tovo", "time": 9}]}]})";

TEST(PrivacyHold, AFirstLaunchShowsNoAppOpenAdAndALaterOneDoes) {
    for (const bool first : {true, false}) {
        Sim sim;
        sim.use_fixture({"Boot", "MainMenu"}, {{"Boot", kSlowStartUp}, {"MainMenu", R"({"objects": []})"}});
        // Set before the scene loads, so that the manager finds a returning player from its first
        // frame; this is the only difference between the two runs.
        if (!first) sim.prefs().set_int(game::ProgressKeys::FirstStart, 1);
        sim.load_scene("Boot");
        sim.frames(1);
        sim.ads().raise_initialised();
        sim.frames(1);
        sim.ads().set_ready(AdFormat::AppOpen, AdManager::Instance->AppOpenID, true);
        // Just past the app-open moment at 8 s and before the scene switch at 9 s, so the start-up
        // scene is still the one running when the shows are counted.
        sim.seconds(8.1);
        EXPECT_EQ(sim.ads().count_calls(AdOperation::Show, AdFormat::AppOpen), first ? 0u : 1u) << first;
    }
}

}  // namespace
}  // namespace trackbed::testing
