// The legacy ad event source: queued event strings reach the named object's operation in order, from
// update() only, and an undeliverable one is an error line naming the object and the operation.
#include "engine/services/legacy_ad_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {
namespace {

// Sends event strings through a LegacyAdEventSource whose dispatcher is a lambda standing in for a
// scene. send() puts an event in the queue, update() hands it to the dispatcher, and the
// dispatcher's bool says whether the object and operation were found. Accepted events land in
// received, refused ones show up as lines in the shared Log, which SetUp empties first.
class LegacyAdEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
        // A scene with one listener object that has one operation.
        source.set_dispatcher([this](std::string_view object, std::string_view op, std::string_view ev) {
            // Returning false is how a scene reports that it has no such object or operation; the
            // source turns that into the error line.
            if (object != "LegacyAdListener" || op != "onLegacyAdEventReceived") return false;
            // The view is turned into a string of its own, so the recorded text does not depend on
            // how long the source keeps the queued event.
            received.emplace_back(ev);
            return true;
        });
    }
    LegacyAdEventSource source;
    std::vector<std::string> received;
};

TEST_F(LegacyAdEventsTest, DeliversQueuedEventsInOrderOnUpdateOnly) {
    source.send("LegacyAdListener", "onLegacyAdEventReceived", "VIDEOBEGAN");
    source.send("LegacyAdListener", "onLegacyAdEventReceived", "REWARDAPPROVEDINFO|10|coins");
    source.send("LegacyAdListener", "onLegacyAdEventReceived", "VIDEOSTOPPED");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(source.pending(), 3u);
    source.update();
    EXPECT_EQ(received,
              (std::vector<std::string>{"VIDEOBEGAN", "REWARDAPPROVEDINFO|10|coins", "VIDEOSTOPPED"}));
    EXPECT_EQ(source.pending(), 0u);
    // A second update with nothing new sent must deliver nothing, which shows that delivered
    // events leave the queue.
    source.update();
    EXPECT_EQ(received.size(), 3u);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(LegacyAdEventsTest, UndeliverableEventIsAnErrorNamingObjectAndOperationAndTheRestStillArrive) {
    struct Case {
        const char* object;
        const char* op;
    };
    // Each row breaks one half of the address and keeps the other half valid, so object and
    // operation are checked separately.
    const Case cases[] = {{"NoSuchObject", "onLegacyAdEventReceived"},
                          {"LegacyAdListener", "noSuchOperation"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.op);
        // The loop reuses one fixture, so log and received are emptied for each row; otherwise the
        // count of exactly one error would fail on the second.
        Log::clear();
        received.clear();
        source.send(c.object, c.op, "HIDDENINTER");
        // Queued behind the bad event on purpose: a failed delivery must not stop the rest of the
        // queue.
        source.send("LegacyAdListener", "onLegacyAdEventReceived", "LOADEDINTER");
        source.update();
        EXPECT_EQ(received, std::vector<std::string>{"LOADEDINTER"});
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_EQ(Log::lines()[0].text,
                  std::string("Legacy ad event \"HIDDENINTER\" not delivered: no operation '") + c.op +
                      "' on a scene object named '" + c.object + "'");
    }
}

TEST_F(LegacyAdEventsTest, WithoutADispatcherEveryEventIsAnError) {
    // A separate source is needed because SetUp has already given the fixture's one a dispatcher.
    // A missing dispatcher gives the same message as one that returns false.
    LegacyAdEventSource unwired;
    unwired.send("LegacyAdListener", "onLegacyAdEventReceived", "LOADFAILED");
    unwired.update();
    EXPECT_TRUE(Log::contains(
        LogLevel::Error,
        "Legacy ad event \"LOADFAILED\" not delivered: no operation 'onLegacyAdEventReceived' on "
        "a scene object named 'LegacyAdListener'"));
}

TEST_F(LegacyAdEventsTest, EventSentByAReceiverWaitsForTheNextUpdate) {
    // Replaces the dispatcher from SetUp. This one sends a new event while update() is still
    // delivering, so the queue grows during the loop. If such events were delivered in the same
    // update, a receiver that answered each event with another would keep update() from returning.
    source.set_dispatcher([this](std::string_view, std::string_view, std::string_view ev) {
        received.emplace_back(ev);
        if (ev == "DISPLAYEDINTER") source.send("LegacyAdListener", "onLegacyAdEventReceived", "HIDDENINTER");
        return true;
    });
    source.send("LegacyAdListener", "onLegacyAdEventReceived", "DISPLAYEDINTER");
    source.update();
    EXPECT_EQ(received, std::vector<std::string>{"DISPLAYEDINTER"});
    source.update();
    EXPECT_EQ(received, (std::vector<std::string>{"DISPLAYEDINTER", "HIDDENINTER"}));
}

}  // namespace
}  // namespace trackbed::engine::services
