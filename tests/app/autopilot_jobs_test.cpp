// Missions played side by side: every mission is played once and reported in the list's order whatever
// the number of processes, the heaviest are handed out first, and a process that dies loses only the
// mission it was playing.
#include "app/autopilot_jobs.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/harness.hpp"

namespace trackbed {
namespace {

using app::LevelOutcome;

// Each play appends its mission's place to `log` (one line each, from whichever process plays it).
LevelOutcome PlayAndLog(const std::string& log, std::size_t i) {
    std::ofstream(log, std::ios::app) << i << "\n";
    LevelOutcome r;
    r.played = true;
    r.completed = true;
    r.line = "mission " + std::to_string(i);
    return r;
}

std::vector<std::size_t> Logged(const std::string& log) {
    std::vector<std::size_t> out;
    std::ifstream in(log);
    for (std::size_t i; in >> i;) out.push_back(i);
    return out;
}

TEST(AutopilotJobs, EveryMissionIsPlayedOnceAndReportedInListOrder) {
    const std::vector<std::string> names = {"1-1", "1-2", "1-3", "2-1", "2-2"};
    const std::vector<float> weights = {240, 300, 300, 420, 180};
    for (int jobs : {1, 2, 3, 8}) {
        SCOPED_TRACE(jobs);
        testing::TempDir dir;
        const std::string log = (dir.path() / "played").string();
        const auto out = app::play_in_processes(
            names, jobs, [&](std::size_t i) { return PlayAndLog(log, i); }, weights);
        ASSERT_EQ(out.size(), names.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].index, static_cast<int>(i));
            EXPECT_TRUE(out[i].completed);
            EXPECT_EQ(out[i].line, "mission " + std::to_string(i));
        }
        std::vector<std::size_t> played = Logged(log);
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, (std::vector<std::size_t>{0, 1, 2, 3, 4})) << "each exactly once";
    }
}

TEST(AutopilotJobs, TheHeaviestAreHandedOutFirstTiesInListOrder) {
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
    // Weights for the first five only: the sixth weighs nothing.
    const std::vector<float> weights = {240, 300, 300, 420, 180};
    testing::TempDir dir;
    const std::string log = (dir.path() / "played").string();
    app::play_in_processes(
        names, 1, [&](std::size_t i) { return PlayAndLog(log, i); }, weights);
    EXPECT_EQ(Logged(log), (std::vector<std::size_t>{3, 1, 2, 0, 4, 5}));
}

TEST(AutopilotJobs, AProcessThatDiesLosesOnlyTheMissionItWasPlaying) {
    const std::vector<std::string> names = {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6"};
    testing::TempDir dir;
    const std::string log = (dir.path() / "played").string();
    const auto out = app::play_in_processes(names, 2, [&](std::size_t i) {
        if (i == 1) ::_exit(3);
        return PlayAndLog(log, i);
    });
    ASSERT_EQ(out.size(), names.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 1) {
            EXPECT_EQ(out[i].setup_error, 1);
            EXPECT_EQ(out[i].line, "level 1-2: its process ended without a result");
        } else {
            EXPECT_TRUE(out[i].completed) << "the other process plays the rest";
        }
    }
}

}  // namespace
}  // namespace trackbed
