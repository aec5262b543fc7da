// What every ad network shares: subscriptions that handlers may change while events are delivered, events a
// handler causes waiting for the next frame, the error-code names the game prints, and a key never logged.
#include "engine/services/ad_mediation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/services/scripted_ad_network.hpp"

namespace trackbed::engine::services {
namespace {

// The tests load this unit and raise their events for it, so it must be the same string
// throughout.
const std::string kInter = "0123456789abcdef";

class AdMediationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is static and outlives a test. Clearing it keeps the log checks from matching
        // lines left by an earlier test.
        Log::set_echo(false);
        Log::clear();
        // Events are raised by unit id alone while handlers subscribe by format, so the network
        // needs this link to find the handlers.
        net.load_interstitial(kInter);  // the scripted network learns the unit's format
    }
    ScriptedAdNetwork net;
    // Handlers append here as they run, so it records order as well as count.
    std::vector<std::string> seen;
};

TEST_F(AdMediationTest, ErrorCodesHaveTheNamesTheGamePrints) {
    // The names are spelled out as text, so renaming one in the code makes its row fail.
    const std::pair<AdErrorCode, const char*> cases[] = {
        {AdErrorCode::None, "None"},
        {AdErrorCode::Unspecified, "Unspecified"},
        {AdErrorCode::NoFill, "NoFill"},
        {AdErrorCode::NetworkError, "NetworkError"},
        {AdErrorCode::Timeout, "Timeout"},
        {AdErrorCode::InvalidAdUnit, "InvalidAdUnit"},
        {AdErrorCode::NotInitialised, "NotInitialised"},
        {AdErrorCode::AdNotReady, "AdNotReady"},
        {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(error_code_name(code), name);
}

TEST_F(AdMediationTest, SubscribingTwiceDeliversTwiceAndHandlersRunInSubscriptionOrder) {
    // Two handlers share one format and kind, and the two after them differ in one of these each,
    // so both parts of the match are tested.
    net.subscribe(AdFormat::Interstitial, AdEventKind::Loaded,
                  [&](const AdEvent&) { seen.push_back("first"); });
    net.subscribe(AdFormat::Interstitial, AdEventKind::Loaded,
                  [&](const AdEvent&) { seen.push_back("second"); });
    net.subscribe(AdFormat::Rewarded, AdEventKind::Loaded,
                  [&](const AdEvent&) { seen.push_back("wrong format"); });
    net.subscribe(AdFormat::Interstitial, AdEventKind::Hidden,
                  [&](const AdEvent&) { seen.push_back("wrong kind"); });
    net.raise_loaded(kInter);
    // Raising an event only queues it; update delivers it. The elapsed time of zero shows that
    // delivery does not wait for time to pass.
    net.update(0.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdMediationTest, HandlerSubscribedDuringDeliveryHearsTheRestOfTheFrame) {
    // The game subscribes its interstitial handlers from inside the initialised handler.
    net.on_initialised([&](const SdkConfiguration&) {
        seen.push_back("initialised");
        // The handlers run after the loop has ended, so i is captured by value. By reference,
        // "loaded 49" could not be relied on.
        for (int i = 0; i < 50; ++i)  // enough to move the subscriber list while it is walked
            net.subscribe(AdFormat::Interstitial, AdEventKind::Loaded,
                          [&, i](const AdEvent&) { seen.push_back("loaded " + std::to_string(i)); });
    });
    net.raise_initialised();
    // Both events are queued before the update, so the loaded event follows in the same frame and
    // must reach handlers that did not exist when it was raised.
    net.raise_loaded(kInter);
    net.update(0.0f);
    // One "initialised" plus 50 loaded handlers. The test stops here on a mismatch, since front
    // and back need a non-empty vector.
    ASSERT_EQ(seen.size(), 51u);
    EXPECT_EQ(seen.front(), "initialised");
    EXPECT_EQ(seen.back(), "loaded 49");
}

TEST_F(AdMediationTest, HandlerUnsubscribedDuringDeliveryHearsNothingMore) {
    // Declared before the first handler, which captures it by reference and reads it only on
    // delivery, when the real id has been assigned.
    AdMediation::SubscriptionId second = 0;
    const auto first = net.subscribe(AdFormat::Interstitial, AdEventKind::Loaded, [&](const AdEvent&) {
        seen.push_back("first");
        net.unsubscribe(second);
    });
    second = net.subscribe(AdFormat::Interstitial, AdEventKind::Loaded,
                           [&](const AdEvent&) { seen.push_back("second"); });
    net.subscribe(AdFormat::Interstitial, AdEventKind::Loaded,
                  [&](const AdEvent&) { seen.push_back("third"); });
    net.raise_loaded(kInter);
    // With two events queued, the first handler unsubscribes the same id twice. The second handler
    // hears neither event, because it is removed before its turn in the first one.
    net.raise_loaded(kInter);
    net.update(0.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "first", "third"}));

    seen.clear();
    net.unsubscribe(first);
    net.unsubscribe(first);  // twice is harmless
    net.raise_loaded(kInter);
    net.update(0.0f);
    EXPECT_EQ(seen, std::vector<std::string>{"third"});
}

TEST_F(AdMediationTest, EventsCausedByAHandlerArriveOnTheNextUpdate) {
    // A handler that answers every failure with another failing request must not spin inside one frame.
    int failures = 0;
    // Each failure queues another one from inside the delivery. If update went on until the queue
    // was empty, it would never return.
    net.subscribe(AdFormat::Interstitial, AdEventKind::LoadFailed, [&](const AdEvent&) {
        ++failures;
        net.raise_load_failed(kInter, AdErrorCode::NoFill);
    });
    net.raise_load_failed(kInter, AdErrorCode::NoFill);
    net.update(0.0f);
    EXPECT_EQ(failures, 1);
    net.update(0.0f);
    // The event raised during the first update was kept and not dropped, and each update delivers
    // exactly one.
    EXPECT_EQ(failures, 2);
}

TEST_F(AdMediationTest, SdkKeyIsNeverLoggedAndAnEmptyKeyIsAnError) {
    const std::string key = "AbCdEf_0123456789_publisher_key_value";
    net.set_sdk_key(key);
    // Shows that setting the key does write to the log, so the search below does not pass merely
    // because there are no lines.
    EXPECT_TRUE(Log::contains(LogLevel::Info, "Ad SDK key set"));
    // Looks through lines of all levels for the complete key.
    for (const auto& line : Log::lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;

    net.set_sdk_key("");
    EXPECT_TRUE(Log::contains(LogLevel::Error, "Ad SDK key is empty: the ad SDK will not start"));
}

}  // namespace
}  // namespace trackbed::engine::services
