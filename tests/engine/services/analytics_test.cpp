// The analytics sink: one parseable JSON line per event with escaped names, numbering that continues across
// runs, and failures that are logged with the path instead of thrown.
#include "engine/services/analytics.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {
namespace {

namespace fs = std::filesystem;

// Drives the real Analytics sink against a directory on disk and reads analytics.jsonl back,
// either as exact text or as parsed JSON. Each test gets its own directory, so the sequence
// numbers it expects start from a known file. Log is static and shared between tests, so SetUp
// empties it and the assertions on log lines see just what the current test caused. A test has to
// call set_directory() before the events it wants stored.
class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep test processes that run side by side out of each
        // other's files. A process id can come round again, so the directory is also wiped first:
        // the sink appends and numbers on from what it finds, and a leftover file would shift each
        // expected seq.
        dir = fs::temp_directory_path() /
              ("trackbed_analytics_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> lines() const {
        // Binary mode keeps a stray '\r' in the line, where a text-mode read could hide it on some
        // platforms. A missing file is no error here: the first getline fails and the result is
        // empty, which the dropped-event test relies on.
        std::ifstream in(dir / "analytics.jsonl", std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    fs::path dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithParamsInOrderAndASequenceNumber) {
    Analytics analytics;
    analytics.set_directory(dir);
    EXPECT_EQ(analytics.file_path(), dir / "analytics.jsonl");
    analytics.custom_event("WatchVideoToUnlockLevel", {{"CareerModeLevels", 3}});
    // zeta comes before alpha, so a sink that sorted its keys would fail the comparison below.
    // 2147483647 is the largest 32-bit signed value and must come out unchanged.
    analytics.custom_event("Mixed", {{"zeta", -1}, {"alpha", 2147483647}});
    analytics.custom_event("NoParams", {});

    // Whole lines are compared as text because parsing would hide the key order and the spacing.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"event":"WatchVideoToUnlockLevel","params":{"CareerModeLevels":3},"seq":1})",
                           R"({"event":"Mixed","params":{"zeta":-1,"alpha":2147483647},"seq":2})",
                           R"({"event":"NoParams","params":{},"seq":3})",
                       }));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(AnalyticsTest, OddNamesAreEscapedAndEveryLineStillParses) {
    struct Case {
        std::string name;
        std::string reads_back;  // what a JSON reader finds in the line
    };
    // name and reads_back differ in the broken UTF-8 row alone. The explicit length 6 covers c, t,
    // l and the three control bytes. "\x9f" and "e" are separate literals because e is a hex digit
    // and would otherwise be read as part of the escape. The last row would add a second seq key
    // to the object if its quotes were written unescaped.
    const std::vector<Case> cases = {
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"two\nlines\r\n", "two\nlines\r\n"},
        {std::string("ctl\x01\x1f\t", 6), std::string("ctl\x01\x1f\t", 6)},
        {"Stra\xc3\x9f"
         "e \xe2\x82\xac",
         "Stra\xc3\x9f"
         "e \xe2\x82\xac"},
        {"bad\xff"
         "utf8",
         "bad\xef\xbf\xbd"
         "utf8"},  // broken bytes become U+FFFD, not an exception
        {"}\",\"seq\":999,\"x\":\"", "}\",\"seq\":999,\"x\":\""},
    };
    Analytics analytics;
    analytics.set_directory(dir);
    // The name serves as event name and as parameter key, so both places where a name is written
    // are tested.
    for (const Case& c : cases) analytics.custom_event(c.name, {{c.name, 1}});

    const auto written = lines();
    ASSERT_EQ(written.size(), cases.size()) << "a name must never break a line in two";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(written[i]);
        const auto json = nlohmann::json::parse(written[i]);
        EXPECT_EQ(json.at("event").get<std::string>(), cases[i].reads_back);
        EXPECT_EQ(json.at("params").at(cases[i].reads_back).get<int>(), 1);
        EXPECT_EQ(json.at("seq").get<int>(), static_cast<int>(i + 1));
        // Exactly event, params and seq: a name that broke out of its string would add a key at
        // this level.
        EXPECT_EQ(json.size(), 3u);
    }
}

TEST_F(AnalyticsTest, SecondInstanceAppendsAndContinuesTheSequence) {
    {
        Analytics first;
        first.set_directory(dir);
        first.custom_event("A", {{"n", 1}});
        first.custom_event("B", {{"n", 2}});
    }
    // The second instance shares nothing with the first but the directory, so its number 3 can
    // come only from the two lines already in the file.
    Analytics second;
    second.set_directory(dir);
    second.custom_event("C", {{"n", 3}});

    const auto written = lines();
    ASSERT_EQ(written.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto json = nlohmann::json::parse(written[i]);
        // The expected names are built from the index: i = 2 gives "C" with seq 3.
        EXPECT_EQ(json.at("event").get<std::string>(), std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(json.at("seq").get<int>(), i + 1);
    }
}

// Regression: a run killed in the middle of a write left a cut-short line that the next event was glued onto.
TEST_F(AnalyticsTest, EventAfterACutShortLineStartsALineOfItsOwn) {
    {
        std::ofstream out(dir / "analytics.jsonl", std::ios::binary);
        // The second line has neither its seq nor a newline, as if the write had stopped partway.
        out << R"({"event":"A","params":{},"seq":1})" << '\n' << R"({"event":"B","par)";
    }
    Analytics analytics;
    analytics.set_directory(dir);
    analytics.custom_event("C", {});
    analytics.custom_event("D", {});
    const auto written = lines();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[1], R"({"event":"B","par)");
    // The fragment counts as a line although it holds no number: one whole line plus one cut line
    // make the next event 3, not 2. The fragment itself is left as it was.
    EXPECT_EQ(written[2], R"({"event":"C","params":{},"seq":3})");
    EXPECT_EQ(written[3], R"({"event":"D","params":{},"seq":4})");
}

TEST_F(AnalyticsTest, UnwritableDirectoryIsLoggedWithThePathAndNothingThrows) {
    // A directory below a plain file cannot exist, even for root.
    { std::ofstream(dir / "plain_file") << "x"; }
    const fs::path bad = dir / "plain_file" / "data";
    Analytics analytics;
    analytics.set_directory(bad);
    EXPECT_NO_THROW(analytics.custom_event("WatchVideoToUnlockLevel", {{"CareerModeLevels", 1}}));
    // One failed event gives one log line, which must hold both the path and the event name.
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
    EXPECT_NE(Log::lines()[0].text.find(bad.string()), std::string::npos) << Log::lines()[0].text;
    EXPECT_NE(Log::lines()[0].text.find("WatchVideoToUnlockLevel"), std::string::npos);
}

TEST_F(AnalyticsTest, EventsWithoutADirectoryOrANameAreDroppedWithAnError) {
    Analytics analytics;
    analytics.custom_event("Early", {});
    EXPECT_TRUE(Log::contains(LogLevel::Error, "Analytics: event 'Early' dropped: no data directory set"));
    analytics.set_directory(dir);
    analytics.custom_event("", {{"k", 1}});
    EXPECT_TRUE(Log::contains_fragment("an event without a name was dropped"));
    // The file stays empty even after a directory is set, so 'Early' was really dropped and not
    // kept for later. The second event had a directory and a parameter, which leaves its empty
    // name as the reason for the drop.
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace trackbed::engine::services
