// The scripted ad network: what it records, loads held until the test resolves them, and every event kind
// raised by the test reaching its subscriber in order, from update() only.
#include "engine/services/scripted_ad_network.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {
namespace {

// Tests a network that does nothing by itself: it records calls, and the test decides what happens
// through resolve_load() and the raise_ methods. State such as readiness and the ad on screen
// changes at once, while events wait in a queue until update(). listen() turns each delivered
// event into one line of text in seen, so the order can be compared as a list of strings. A test
// has to call listen() for a format and kind before it can see them.
const std::string kInter = "0123456789abcdef";
const std::string kRewarded = "fedcba9876543210";
const std::string kBanner = "00112233445566aa";

class ScriptedAdNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
    }

    // "format kind unit" per delivered event, for one readable comparison.
    void listen(AdFormat format, AdEventKind kind) {
        net.subscribe(format, kind, [this](const AdEvent& e) {
            std::string line = std::string(ad_format_name(e.format)) + " " +
                               std::string(ad_event_kind_name(e.kind)) + " " + e.ad_unit;
            // The error and the reward are added only where they mean something, so a plain event
            // stays at three parts. A reward of 5 coins ends in "coinsx5".
            if (e.error != AdErrorCode::None) (line += ' ') += error_code_name(e.error);
            if (e.kind == AdEventKind::RewardReceived)
                line += " " + e.reward_label + "x" + std::to_string(e.reward_amount);
            seen.push_back(line);
        });
    }

    ScriptedAdNetwork net;
    std::vector<std::string> seen;
};

TEST_F(ScriptedAdNetworkTest, RecordsEveryCallInOrderWithoutTheKey) {
    const std::string key = "publisher_key_that_must_stay_private_42";
    net.set_sdk_key(key);
    net.initialise();
    net.create_banner(kBanner, BannerPosition::TopCenter);
    net.set_banner_background_colour(kBanner, AdColour{0, 0, 0, 1});
    net.show_banner(kBanner);
    net.hide_banner(kBanner);
    net.create_medium_rectangle(kBanner, BannerPosition::BottomLeft);
    net.load_interstitial(kInter);
    (void)net.is_interstitial_ready(kInter);
    net.show_interstitial(kInter);
    net.close_showing();

    // An argument that a call does not take is left as nullopt or an empty unit. The key's record
    // has no argument at all, which is how the key stays out of the list. Even the readiness query
    // is recorded. kBanner appears under two formats, since the format comes from the method
    // called.
    const std::vector<AdCallRecord> expected = {
        {AdOperation::SetSdkKey, std::nullopt, "", std::nullopt, std::nullopt},
        {AdOperation::Initialise, std::nullopt, "", std::nullopt, std::nullopt},
        {AdOperation::Create, AdFormat::Banner, kBanner, BannerPosition::TopCenter, std::nullopt},
        {AdOperation::SetBackgroundColour, AdFormat::Banner, kBanner, std::nullopt, AdColour{0, 0, 0, 1}},
        {AdOperation::Show, AdFormat::Banner, kBanner, std::nullopt, std::nullopt},
        {AdOperation::Hide, AdFormat::Banner, kBanner, std::nullopt, std::nullopt},
        {AdOperation::Create, AdFormat::MediumRectangle, kBanner, BannerPosition::BottomLeft, std::nullopt},
        {AdOperation::Load, AdFormat::Interstitial, kInter, std::nullopt, std::nullopt},
        {AdOperation::IsReady, AdFormat::Interstitial, kInter, std::nullopt, std::nullopt},
        {AdOperation::Show, AdFormat::Interstitial, kInter, std::nullopt, std::nullopt},
        {AdOperation::CloseShowing, std::nullopt, "", std::nullopt, std::nullopt},
    };
    // An ASSERT, because the loop below indexes calls() by the expected size.
    ASSERT_EQ(net.calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(net.calls()[i], expected[i]) << "call " << i << ": " << to_string(net.calls()[i]);
    // One banner and one interstitial. The interstitial's load was never resolved, yet its show
    // call is recorded all the same.
    EXPECT_EQ(net.count_calls(AdOperation::Show), 2u);
    EXPECT_EQ(net.count_calls(AdOperation::Show, AdFormat::Banner), 1u);

    // The key can be compared but does not show up in the records or the log, so a test can still
    // check that the right one was passed.
    EXPECT_TRUE(net.sdk_key_equals(key));
    EXPECT_FALSE(net.sdk_key_equals("another"));
    for (const auto& call : net.calls()) EXPECT_EQ(to_string(call).find(key), std::string::npos);
    EXPECT_FALSE(Log::contains_fragment(key));
}

TEST_F(ScriptedAdNetworkTest, LoadStaysPendingUntilResolved) {
    listen(AdFormat::Interstitial, AdEventKind::Loaded);
    listen(AdFormat::Rewarded, AdEventKind::LoadFailed);
    net.load_interstitial(kInter);
    net.load_interstitial(kInter);  // a repeat while pending is the same load
    net.load_rewarded(kRewarded);
    // A hundred seconds of game time change nothing, as no clock drives the loads here.
    for (int i = 0; i < 100; ++i) net.update(1.0f);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(net.load_pending(kInter));
    EXPECT_FALSE(net.is_interstitial_ready(kInter));

    EXPECT_TRUE(net.resolve_load(kInter, true));
    EXPECT_TRUE(net.resolve_load(kRewarded, false, AdErrorCode::Timeout));
    // The two identical load calls were merged, so the first resolve used up the single pending
    // load and this one finds nothing.
    EXPECT_FALSE(net.resolve_load(kInter, true)) << "only one load was pending";
    // Ready as soon as the load is resolved, even though the Loaded event has not been delivered
    // yet.
    EXPECT_TRUE(net.is_interstitial_ready(kInter));
    EXPECT_FALSE(net.is_rewarded_ready(kRewarded));
    EXPECT_TRUE(seen.empty()) << "resolved loads are delivered by update()";

    net.update(0.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitial loaded " + kInter,
                                              "rewarded load failed " + kRewarded + " Timeout"}));

    net.show_interstitial(kInter);
    EXPECT_FALSE(net.is_interstitial_ready(kInter)) << "a shown ad is spent";
}

TEST_F(ScriptedAdNetworkTest, EveryEventKindReachesItsSubscriberInTheOrderRaised) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        for (AdEventKind k : {AdEventKind::Loaded, AdEventKind::LoadFailed, AdEventKind::DisplayFailed,
                              AdEventKind::Displayed, AdEventKind::Clicked, AdEventKind::Hidden,
                              AdEventKind::RewardReceived, AdEventKind::RevenuePaid})
            listen(f, k);
    int initialised = 0;
    net.on_initialised([&](const SdkConfiguration&) { ++initialised; });

    net.load_rewarded(kRewarded);  // teaches the network which format the units have
    // Neither this call nor the other two adds an event of its own; the expected list holds just
    // what is raised below.
    net.show_interstitial(kInter);
    net.create_banner(kBanner, BannerPosition::TopCenter);

    net.raise_initialised();
    net.raise_loaded(kRewarded);
    net.raise_load_failed(kRewarded, AdErrorCode::NoFill);
    net.raise_display_failed(kInter, AdErrorCode::AdNotReady);
    // Raised without a show call before it: the events need not form a believable sequence, and
    // the network passes them on as they come.
    net.raise_displayed(kRewarded);
    net.raise_clicked(kRewarded);
    net.raise_reward(kRewarded, "coins", 5);
    net.raise_revenue_paid(kRewarded, 0.01);
    net.raise_hidden(kRewarded);
    net.raise_clicked(kBanner);
    // No earlier call has used this unit, so its format has to be given here. The raises above
    // leave it out and rely on the calls at the top.
    net.raise_loaded("unit-never-called", AdFormat::Banner);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(initialised, 0);

    net.update(0.0f);
    EXPECT_EQ(initialised, 1);
    // raise_initialised() comes before the update, and the callback count is still 0 until that
    // update has run.
    EXPECT_TRUE(net.is_initialised());
    const std::vector<std::string> expected = {
        "rewarded loaded " + kRewarded,
        "rewarded load failed " + kRewarded + " NoFill",
        "interstitial display failed " + kInter + " AdNotReady",
        "rewarded displayed " + kRewarded,
        "rewarded clicked " + kRewarded,
        "rewarded reward received " + kRewarded + " coinsx5",
        "rewarded revenue paid " + kRewarded,
        "rewarded hidden " + kRewarded,
        "banner clicked " + kBanner,
        "banner loaded unit-never-called",
    };
    EXPECT_EQ(seen, expected);
    net.update(0.0f);
    EXPECT_EQ(seen.size(), expected.size()) << "each event is delivered once";
}

TEST_F(ScriptedAdNetworkTest, ShowingLastsUntilItsHiddenOrDisplayFailedEvent) {
    // No load came first: this network puts the ad on screen without asking whether it is ready.
    net.show_rewarded(kRewarded);
    ASSERT_TRUE(net.showing().has_value());
    EXPECT_EQ(net.showing()->ad_unit, kRewarded);
    // The format is passed because kInter has not been used in this test yet. The close names a
    // unit other than the one on screen, so it must not clear showing().
    net.raise_hidden(kInter, AdFormat::Interstitial);  // someone else's close leaves this one on screen
    EXPECT_TRUE(net.showing().has_value());
    net.raise_hidden(kRewarded);
    // There is no update() in this test: the screen state follows the raise itself, not the
    // delivery of the event.
    EXPECT_FALSE(net.showing().has_value());

    net.show_interstitial(kInter);
    // The other way off the screen: an ad that failed to display must not block the place of the
    // next one.
    net.raise_display_failed(kInter, AdErrorCode::Unspecified);
    EXPECT_FALSE(net.showing().has_value());
}

}  // namespace
}  // namespace trackbed::engine::services
