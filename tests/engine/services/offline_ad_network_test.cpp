// The offline ad network: start-up and load clocks on game time, the seeded fill rate, the card of a shown
// ad, rewards only for a video watched to the end, and failures for ads that cannot be shown.
#include "engine/services/offline_ad_network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {
namespace {

// Drives an ad network that runs on the time handed to update: the tests request, show and close
// ads, advance whole frames, and compare the events raised with the expected order. A network
// needs a key, then initialise, then enough updates to pass the start-up delay before its load
// clocks run; the fixture's started helper does all of that. Calls change the network's state at
// once, but their events wait in a queue until the next update, which is why many tests add one
// more frame before looking. All subscriptions feed one list, which tests clear just before the
// step they examine.
constexpr float kFrame = 1.0f / 60.0f;
const std::string kInter = "0123456789abcdef";
const std::string kRewarded = "fedcba9876543210";
const std::string kBanner = "00112233445566aa";

// Every event of every format, as the subscribers saw them.
class OfflineAdNetworkTest : public ::testing::Test {
  protected:
    // The log is shared by all tests in the process, so it is emptied first; otherwise a message
    // from an earlier test could satisfy a log check in this one.
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
    }

    // Subscribes to each pair of format and kind, 5 times 8, so an event lands in the list
    // whatever it is about. The callbacks hold a pointer to the fixture, so a network must not be
    // updated after the fixture is gone. Call this before the network is updated, or early events
    // are missed.
    void attach(OfflineAdNetwork& net) {
        net.on_initialised([this](const SdkConfiguration&) { ++initialised; });
        for (AdFormat f : {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial,
                           AdFormat::AppOpen, AdFormat::Rewarded})
            for (AdEventKind k : {AdEventKind::Loaded, AdEventKind::LoadFailed, AdEventKind::DisplayFailed,
                                  AdEventKind::Displayed, AdEventKind::Clicked, AdEventKind::Hidden,
                                  AdEventKind::RewardReceived, AdEventKind::RevenuePaid})
                net.subscribe(f, k, [this](const AdEvent& e) { events.push_back(e); });
    }

    // Advances whole frames of game time until `seconds` have passed.
    static void run(AdMediation& net, double seconds, float dt = kFrame) {
        // The added half rounds to the nearest frame count. 0.95 s divided by the float frame time
        // comes out just under 57, and plain truncation would run 56 frames. Zero seconds runs no
        // frame at all.
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) net.update(dt);
    }

    // A started network (key set, initialised, events attached), start-up already over.
    std::unique_ptr<OfflineAdNetwork> started(OfflineAdNetworkDef def = {}) {
        // Held by pointer so tests can replace or return networks freely; each one starts with its
        // own clocks and its own random sequence.
        auto net = std::make_unique<OfflineAdNetwork>(def);
        attach(*net);
        net->set_sdk_key("k3y_of_the_publisher_account");
        net->initialise();
        // One frame more than the delay, so start-up is over however the frame times round.
        run(*net, def.initialise_delay + kFrame);
        EXPECT_TRUE(net->is_initialised());
        // Drops whatever start-up raised. The initialised counter is not reset, so it adds up over
        // all networks a test starts.
        events.clear();
        return net;
    }

    // Reduces the list to kinds so that a whole sequence can be compared in one check, order
    // included.
    std::vector<AdEventKind> kinds() const {
        std::vector<AdEventKind> out;
        for (const auto& e : events) out.push_back(e.kind);
        return out;
    }

    int initialised = 0;
    std::vector<AdEvent> events;
};

TEST_F(OfflineAdNetworkTest, InitialiseRaisesOneEventAfterTheDelayAndNeverLogsTheKey) {
    OfflineAdNetworkDef def;
    def.initialise_delay = 0.5;
    OfflineAdNetwork net(def);
    attach(net);
    const std::string key = "Zq9_secret_publisher_key_0123456789";
    net.set_sdk_key(key);
    net.initialise();
    net.initialise();  // a second call must not start a second start-up
    // 24 frames, short of the 0.5 s delay. The next run adds 12 more, which makes 0.6 s and passes
    // it.
    run(net, 0.4);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(net.is_initialised());
    run(net, 0.2);
    EXPECT_EQ(initialised, 1);
    // Long enough for a second start-up, had the repeated call begun one, to raise its own event.
    run(net, 2.0);
    EXPECT_EQ(initialised, 1);

    EXPECT_TRUE(Log::contains(LogLevel::Info, "Ad SDK key set"));
    EXPECT_FALSE(Log::contains_fragment(key));
    // A piece from the middle of the key is looked for as well, since a shortened or partly masked
    // key would slip past the search for the whole of it.
    EXPECT_FALSE(Log::contains_fragment("secret"));
}

TEST_F(OfflineAdNetworkTest, InitialiseWithoutAKeyStaysOffAndSaysWhy) {
    OfflineAdNetwork net;
    attach(net);
    net.initialise();
    run(net, 5.0);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(net.is_initialised());
    EXPECT_TRUE(Log::contains_fragment("initialise called before an SDK key was set"));
}

TEST_F(OfflineAdNetworkTest, LoadCompletesAfterTheGameTimeDelayAndNotBefore) {
    OfflineAdNetworkDef def;
    def.load_delay = 1.0;
    auto net = started(def);
    net->load_interstitial(kInter);
    // 57 frames, three short of the full second, so the load must still be pending.
    run(*net, 0.95);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(net->is_interstitial_ready(kInter));
    run(*net, 0.05);  // exactly 60 frames: the sum of frame times must count as the full second
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEventKind::Loaded);
    EXPECT_EQ(events[0].format, AdFormat::Interstitial);
    EXPECT_EQ(events[0].ad_unit, kInter);
    EXPECT_TRUE(net->is_interstitial_ready(kInter));

    // One frame as long as the delay completes it, even when the float frame time is a hair short of it.
    events.clear();
    OfflineAdNetworkDef odd;
    odd.load_delay = 0.7;  // 0.7f is 0.69999998...
    // Both networks write to the same list, but the first is no longer updated, so what arrives
    // now comes from this one.
    auto other = started(odd);
    other->load_rewarded(kRewarded);
    other->update(0.7f);
    EXPECT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
}

TEST_F(OfflineAdNetworkTest, NothingAdvancesWhileGameTimeStandsStill) {
    auto net = started();
    net->load_rewarded(kRewarded);
    for (int i = 0; i < 600; ++i) net->update(0.0f);  // time scale 0: ten seconds of frames, no game time
    EXPECT_TRUE(events.empty());
    // The request must survive the standstill: once time moves again, the load finishes within its
    // normal delay.
    run(*net, 1.0);
    ASSERT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
}

TEST_F(OfflineAdNetworkTest, NoEventReachesASubscriberWithoutUpdate) {
    auto net = started();
    net->show_interstitial(kInter);  // not loaded: a display failure is queued
    net->load_interstitial("");      // invalid unit: a load failure is queued
    EXPECT_TRUE(events.empty());
    // Both failures are decided at the call. The invalid unit does not wait for the load delay.
    EXPECT_EQ(net->queued_event_count(), 2u);
    // An update of zero length still hands out queued events, in the order they were raised,
    // although no load clock moves.
    net->update(0.0f);
    EXPECT_EQ(kinds(), (std::vector<AdEventKind>{AdEventKind::DisplayFailed, AdEventKind::LoadFailed}));
}

TEST_F(OfflineAdNetworkTest, LoadsRequestedBeforeStartUpCountFromStartUp) {
    OfflineAdNetworkDef def;
    def.initialise_delay = 0.5;
    def.load_delay = 1.0;
    OfflineAdNetwork net(def);
    attach(net);
    net.set_sdk_key("key");
    net.initialise();
    net.load_app_open(kInter);
    // A load counted from its request would be done at 1.0 s. Counted from start-up it is due at
    // 0.5 + 1.0 = 1.5 s, so nothing may arrive by 1.2 s, and the next half second must bring it.
    run(net, 1.2);
    EXPECT_TRUE(events.empty());
    run(net, 0.5);
    ASSERT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
    EXPECT_EQ(events[0].format, AdFormat::AppOpen);
}

TEST_F(OfflineAdNetworkTest, FillRateSetsTheShareOfLoadsThatFillAndASeedRepeatsThePattern) {
    struct Case {
        double fill_rate;
        int min_fills, max_fills;  // of 200 loads
    };
    // The bounds allow 20 either side of the expected count: 0.5 of 200 is 100, 0.25 is 50. Rates
    // of 1 and 0 leave no room, as chance must not play a part there. Seeds are fixed, so a row
    // gives the same result on each run.
    const Case cases[] = {{1.0, 200, 200}, {0.0, 0, 0}, {0.5, 80, 120}, {0.25, 30, 70}};

    // Plays 200 loads on a new network and writes each outcome as a character, '1' for a fill and
    // '0' for none. The new network starts its random sequence from the seed again, which makes
    // two strings comparable.
    const auto pattern = [&](double fill_rate, std::uint64_t seed) {
        OfflineAdNetworkDef def;
        def.fill_rate = fill_rate;
        def.seed = seed;
        // With no delay, a single update is enough to finish each load.
        def.load_delay = 0.0;
        auto net = started(def);
        std::string fills;
        for (int i = 0; i < 200; ++i) {
            events.clear();
            net->load_interstitial(kInter);
            net->update(kFrame);
            EXPECT_EQ(events.size(), 1u);
            // Leaves the loop before the first element of an empty list is read; the check above
            // has already recorded the failure.
            if (events.empty()) break;
            fills += events[0].kind == AdEventKind::Loaded ? '1' : '0';
            if (events[0].kind == AdEventKind::LoadFailed) {
                EXPECT_EQ(events[0].error, AdErrorCode::NoFill);
            }
            if (net->is_interstitial_ready(kInter)) {
                net->show_interstitial(kInter);  // spend it so the next load draws again
                net->close_showing();
                // Delivers the Displayed and Hidden events now. Left in the queue, they would
                // arrive with the next load's outcome and break the count of one event.
                net->update(kFrame);
            }
        }
        return fills;
    };

    for (const Case& c : cases) {
        SCOPED_TRACE("fill rate " + std::to_string(c.fill_rate));
        const std::string fills = pattern(c.fill_rate, 7);
        const auto count = std::count(fills.begin(), fills.end(), '1');
        EXPECT_GE(count, c.min_fills);
        EXPECT_LE(count, c.max_fills);
        // Comparing the strings checks which loads filled, not just how many.
        EXPECT_EQ(pattern(c.fill_rate, 7), fills) << "the same seed must give the same fills";
    }
    // Two seeds may well fill the same number of loads, so it is the order that has to differ.
    EXPECT_NE(pattern(0.5, 7), pattern(0.5, 8));
}

TEST_F(OfflineAdNetworkTest, UnreachableNetworkFailsLoadsWithNetworkError) {
    auto net = started();
    net->set_network_reachable(false);
    net->load_interstitial(kInter);
    // Creating a banner requests its ad straight away, so this counts as a second load and fails
    // like the first.
    net->create_banner(kBanner, BannerPosition::TopCenter);
    run(*net, 1.0 + kFrame);
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) {
        EXPECT_EQ(e.kind, AdEventKind::LoadFailed);
        EXPECT_EQ(e.error, AdErrorCode::NetworkError);
        EXPECT_EQ(error_code_name(e.error), "NetworkError");
    }
    EXPECT_FALSE(net->is_interstitial_ready(kInter));

    // Back online: the next load fills, and a banner asked to show tries again.
    events.clear();
    net->set_network_reachable(true);
    net->load_interstitial(kInter);
    // The banner's first load failed, and showing it starts another. That accounts for the second
    // Loaded event below.
    net->show_banner(kBanner);
    run(*net, 1.0 + kFrame);
    EXPECT_EQ(kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Loaded}));
    EXPECT_TRUE(net->is_interstitial_ready(kInter));
    ASSERT_EQ(net->banners().size(), 1u);
    EXPECT_TRUE(net->banners()[0].loaded);
}

// The probe is asked whenever it matters, so the network follows a machine that goes off line mid-run.
TEST_F(OfflineAdNetworkTest, TheProbeDecidesEachRequestOutcomeAndShow) {
    auto net = started();
    bool online = true;
    // The probe reads the local variable by reference, so assigning to it later changes the next
    // answer.
    net->set_reachability_probe([&] { return online; });
    net->load_interstitial(kInter);
    net->create_banner(kBanner, BannerPosition::TopCenter);
    run(*net, 1.0 + kFrame);
    ASSERT_TRUE(net->is_interstitial_ready(kInter));
    ASSERT_TRUE(net->banners()[0].loaded);

    online = false;  // the loaded ad cannot show, and a request gives it up
    EXPECT_FALSE(net->is_interstitial_ready(kInter));
    // Showing the banner off line empties it and also starts a new request, whose failure is one
    // of the two events expected below.
    net->show_banner(kBanner);
    EXPECT_FALSE(net->banners()[0].loaded) << "a banner shown off line is empty";
    events.clear();
    net->load_interstitial(kInter);
    online = true;  // back before the outcome: the request was made without a network all the same
    run(*net, 1.0 + kFrame);
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) EXPECT_EQ(e.error, AdErrorCode::NetworkError) << ad_format_name(e.format);
    // The earlier ad must not come back either: it was loaded before the connection dropped, but
    // the new request gave it up.
    EXPECT_FALSE(net->is_interstitial_ready(kInter));

    events.clear();
    net->load_interstitial(kInter);
    run(*net, 1.0 + kFrame);
    EXPECT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
    // This time the ad is loaded and the connection drops just before the show, so the refusal
    // comes from the show itself.
    online = false;
    net->show_interstitial(kInter);
    net->update(kFrame);
    EXPECT_FALSE(net->showing()) << "nothing full-screen shows off line";
    EXPECT_EQ(events.back().error, AdErrorCode::NetworkError);

    net->set_network_reachable(true);  // a fixed answer replaces the probe
    online = false;
    // The probe would answer false here, so a true answer shows that it is no longer asked.
    EXPECT_TRUE(net->network_reachable());
}

// The legacy ad SDK's strings, one per ad moment that has one, in the order the events are raised.
TEST_F(OfflineAdNetworkTest, LegacyStringsFollowTheAdMoments) {
    OfflineAdNetworkDef def;
    def.reward_label = "coins";
    def.reward_amount = 10;
    def.click_address = "https://example.com/offer";
    auto net = started(def);
    std::vector<std::string> legacy;
    // The sink receives a view, so each string is copied into the list instead of kept as a view.
    net->set_legacy_sink([&](std::string_view ev) { legacy.emplace_back(ev); });
    net->load_interstitial(kInter);
    net->load_rewarded(kRewarded);
    net->create_banner(kBanner, BannerPosition::TopCenter);
    run(*net, 1.0 + kFrame);
    // No update runs between these calls. Closing frees the screen at once, so the video can start
    // right after it, while the events queue up in call order.
    net->show_interstitial(kInter);
    net->click_showing();
    net->close_showing();
    net->show_rewarded(kRewarded);
    run(*net, 5.0 + kFrame);
    net->close_showing();
    net->set_network_reachable(false);
    net->load_interstitial(kInter);
    run(*net, 1.0 + kFrame);
    // Moments without a legacy string leave no trace here: the rewarded and banner loads and the
    // click are missing. The reward string puts the amount before the label.
    EXPECT_EQ(legacy,
              (std::vector<std::string>{"LOADEDINTER", "DISPLAYEDINTER", "HIDDENINTER", "VIDEOBEGAN",
                                        "REWARDAPPROVEDINFO|10|coins", "VIDEOSTOPPED", "LOADFAILED"}));
    // The list holds everything since start-up, so the click is searched for by its kind rather
    // than by position.
    const auto clicked = std::find_if(events.begin(), events.end(),
                                      [](const AdEvent& e) { return e.kind == AdEventKind::Clicked; });
    ASSERT_NE(clicked, events.end());
    EXPECT_EQ(clicked->click_address, "https://example.com/offer") << "a Visit says where it leads";
}

TEST_F(OfflineAdNetworkTest, ShownAdStaysOnScreenUntilClosedThenIsSpent) {
    auto net = started();
    net->load_interstitial(kInter);
    run(*net, 1.0 + kFrame);
    events.clear();

    net->show_interstitial(kInter);
    // Readiness is lost at the show call itself, before any update and before the ad is closed.
    EXPECT_FALSE(net->is_interstitial_ready(kInter)) << "a shown ad cannot be shown a second time";
    run(*net, 60.0);
    ASSERT_TRUE(net->showing().has_value());
    EXPECT_EQ(net->showing()->format, AdFormat::Interstitial);
    EXPECT_EQ(net->showing()->ad_unit, kInter);
    // The time on screen is a sum of 3600 float frame times, so it is compared with a tolerance.
    EXPECT_NEAR(net->showing()->shown_seconds, 60.0, 1e-3);

    net->click_showing();
    net->close_showing();
    net->update(kFrame);
    EXPECT_FALSE(net->showing().has_value());
    EXPECT_EQ(kinds(),
              (std::vector<AdEventKind>{AdEventKind::Displayed, AdEventKind::Clicked, AdEventKind::Hidden}));

    // Spent: showing again without a new load fails.
    events.clear();
    net->show_interstitial(kInter);
    net->update(kFrame);
    ASSERT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::DisplayFailed});
    EXPECT_EQ(events[0].error, AdErrorCode::AdNotReady);
}

TEST_F(OfflineAdNetworkTest, ShowingWhatCannotBeShownRaisesDisplayFailed) {
    struct Case {
        const char* name;
        bool load_first;
        bool another_showing;
        AdErrorCode expected;
    };
    // The last row sets both flags, but the flag for another ad is tested first, so that branch
    // does all the loading the row needs.
    const Case cases[] = {
        {"never loaded", false, false, AdErrorCode::AdNotReady},
        {"load still pending", true, false, AdErrorCode::AdNotReady},
        {"another ad on screen", true, true, AdErrorCode::FullscreenAdAlreadyShowing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto net = started();
        if (c.another_showing) {
            net->load_app_open(kInter);
            net->load_rewarded(kRewarded);
            run(*net, 1.0 + kFrame);
            net->show_app_open(kInter);
        } else if (c.load_first) {
            net->load_rewarded(kRewarded);
            // Half a second is less than the default load delay, so the video is requested but not
            // yet ready.
            run(*net, 0.5);
        }
        // Flushes the Displayed event of the app open ad, so that only the result of the refused
        // show remains after the clear.
        net->update(kFrame);
        events.clear();
        net->show_rewarded(kRewarded);
        net->update(kFrame);
        ASSERT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::DisplayFailed});
        EXPECT_EQ(events[0].format, AdFormat::Rewarded);
        EXPECT_EQ(events[0].ad_unit, kRewarded);
        EXPECT_EQ(events[0].error, c.expected);
        if (c.another_showing) {
            EXPECT_EQ(net->showing()->format, AdFormat::AppOpen) << "the ad on screen stays";
            net->close_showing();
            net->update(kFrame);
            // The video can be seen as ready again only once the other ad is off the screen, hence
            // the close before this check.
            EXPECT_TRUE(net->is_rewarded_ready(kRewarded))
                << "a refused show must not spend the loaded video";
        }
    }
}

TEST_F(OfflineAdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        double watched;        // game seconds on screen before the player closes it
        bool press_watch_end;  // the card's "watched to the end" control
        bool rewarded;
    };
    // 4.9 s is 294 frames and pays nothing; 5.0 s is 300 frames and must count as the full time.
    // The last row closes after no game time at all, so its reward can come only from the control.
    const Case cases[] = {
        {"closed at once", 0.0, false, false},       {"closed a moment early", 4.9, false, false},
        {"watched the full time", 5.0, false, true}, {"watched longer", 8.0, false, true},
        {"watch-to-end control", 0.0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineAdNetworkDef def;
        def.rewarded_watch_seconds = 5.0;
        def.reward_label = "coins";
        def.reward_amount = 3;
        auto net = started(def);
        net->load_rewarded(kRewarded);
        run(*net, 1.0 + kFrame);
        events.clear();
        net->show_rewarded(kRewarded);
        // The show takes effect without an update, so the card can be read straight away.
        EXPECT_DOUBLE_EQ(net->showing()->watch_seconds, 5.0);
        run(*net, c.watched);
        if (c.press_watch_end) net->watch_to_end();
        net->close_showing();
        net->update(kFrame);
        run(*net, 10.0);  // nothing more may arrive after the close

        std::vector<AdEventKind> expected{AdEventKind::Displayed};
        // The reward belongs between Displayed and Hidden, so a game hears of it before it learns
        // that the ad has closed.
        if (c.rewarded) expected.push_back(AdEventKind::RewardReceived);
        expected.push_back(AdEventKind::Hidden);
        EXPECT_EQ(kinds(), expected);
        for (const auto& e : events) {
            if (e.kind != AdEventKind::RewardReceived) continue;
            EXPECT_EQ(e.reward_label, "coins");
            EXPECT_EQ(e.reward_amount, 3);
        }
    }
}

TEST_F(OfflineAdNetworkTest, RewardIsPaidOnceEvenWhenWatchedPastTheEndAndMarkedWatched) {
    auto net = started();
    net->load_rewarded(kRewarded);
    run(*net, 1.0 + kFrame);
    events.clear();
    net->show_rewarded(kRewarded);
    // Longer than the default watch time, so the reward is granted by the clock before the control
    // is pressed.
    run(*net, 6.0);
    EXPECT_TRUE(net->showing()->reward_granted);
    net->watch_to_end();
    net->close_showing();
    net->update(kFrame);
    // Kept in a variable because each call of kinds builds a new vector, and the two iterators
    // below must come from the same one.
    const std::vector<AdEventKind> seen = kinds();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), AdEventKind::RewardReceived), 1);
}

TEST_F(OfflineAdNetworkTest, BannerTracksVisibilityPositionAndColourAndLoadsOnce) {
    auto net = started();
    net->create_banner(kBanner, BannerPosition::TopCenter);
    // Set between the two creates, so the colour check further down also shows that the second
    // create keeps the existing banner's settings.
    net->set_banner_background_colour(kBanner, AdColour{0, 0, 0, 1});
    net->create_banner(kBanner, BannerPosition::TopCenter);  // the game creates its banner twice
    run(*net, 1.0 + kFrame);
    EXPECT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded})
        << "a second create must not load again";

    ASSERT_EQ(net->banners().size(), 1u);
    // A copy, so these checks do not depend on the network's own list, which changes below.
    BannerState banner = net->banners()[0];
    EXPECT_EQ(banner.position, BannerPosition::TopCenter);
    EXPECT_EQ(banner.background, (AdColour{0, 0, 0, 1}));
    // A created banner loads but stays hidden until it is shown.
    EXPECT_FALSE(banner.visible);
    EXPECT_TRUE(banner.loaded);

    net->show_banner(kBanner);
    EXPECT_TRUE(net->banners()[0].visible);
    net->hide_banner(kBanner);
    EXPECT_FALSE(net->banners()[0].visible);
    net->destroy_banner(kBanner);
    EXPECT_TRUE(net->banners().empty());

    // A destroyed banner is treated like one that never existed: the call logs a message and the
    // test goes on.
    net->show_banner(kBanner);
    EXPECT_TRUE(Log::contains_fragment("which was never created"));
}

TEST_F(OfflineAdNetworkTest, RevenueEventsOnlyWhenAskedFor) {
    for (bool report : {false, true}) {
        SCOPED_TRACE(report ? "reporting revenue" : "not reporting revenue");
        OfflineAdNetworkDef def;
        def.report_revenue = report;
        auto net = started(def);
        net->load_interstitial(kInter);
        run(*net, 1.0 + kFrame);
        events.clear();
        net->show_interstitial(kInter);
        net->update(kFrame);
        // The revenue event follows Displayed when it is switched on, and is absent otherwise.
        std::vector<AdEventKind> expected{AdEventKind::Displayed};
        if (report) expected.push_back(AdEventKind::RevenuePaid);
        EXPECT_EQ(kinds(), expected);
    }
}

TEST_F(OfflineAdNetworkTest, OutOfRangeSettingsAreClampedWithAnErrorNamingThem) {
    OfflineAdNetworkDef def;
    def.fill_rate = 1.5;
    def.load_delay = -2.0;
    auto net = started(def);
    // The message must name the setting together with the value as given, not the value it was
    // clamped to.
    EXPECT_TRUE(Log::contains_fragment("fill_rate = 1.5"));
    EXPECT_TRUE(Log::contains_fragment("load_delay = -2"));
    net->load_interstitial(kInter);
    // One frame is enough because the delay of -2 was raised to 0, and the load fills because the
    // rate of 1.5 was lowered to 1.
    net->update(kFrame);
    EXPECT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
}

}  // namespace
}  // namespace trackbed::engine::services
