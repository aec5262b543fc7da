// The log keeps the latest lines for tests and tools, but not every line of a long session.
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trackbed::engine {
namespace {

TEST(Log, ALongSessionKeepsTheLatestLinesAndNotEveryLine) {
    Log::set_echo(false);
    Log::clear();
    const std::size_t written = Log::kKeptLines * 3 + 7;
    for (std::size_t n = 0; n < written; ++n) Log::info("line " + std::to_string(n));
    EXPECT_LE(Log::lines().size(), Log::kKeptLines);
    EXPECT_GE(Log::lines().size(), Log::kKeptLines / 2);
    EXPECT_EQ(Log::lines().back().text, "line " + std::to_string(written - 1));
    EXPECT_EQ(Log::lines().front().text, "line " + std::to_string(written - Log::lines().size()))
        << "the kept lines are the latest, in order";
    EXPECT_FALSE(Log::contains("line 0"));
    Log::error("last");
    EXPECT_TRUE(Log::contains(LogLevel::Error, "last"));
}

}  // namespace
}  // namespace trackbed::engine
