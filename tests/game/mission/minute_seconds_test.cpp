// The timers' minute:second text, including the values no 32-bit integer can hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/mission/MinuteSeconds.hpp"

namespace trackbed::game {
namespace {

struct TextCase {
    double seconds;
    const char* text;
};

class MinuteSecondsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MinuteSecondsText, MatchesTheTimerFormat) {
    EXPECT_EQ(ToMinuteSeconds(GetParam().seconds), GetParam().text) << "for " << GetParam().seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MinuteSecondsText,
    ::testing::Values(TextCase{125.7, "2 : 05"},  // seconds of one digit get the " : 0" separator
                      TextCase{600, "10 : 00"},   // so does zero
                      TextCase{59.9, "0 : 59"},   // truncation, never rounding up to the minute
                      TextCase{9, "0 : 09"}, TextCase{9.99, "0 : 09"},
                      TextCase{10, "0 : 10"},  // the first two-digit second keeps " : "
                      TextCase{60, "1 : 00"}, TextCase{0, "0 : 00"},
                      TextCase{-0.4, "0 : 00"},   // the frame after the clock ran out
                      TextCase{-65, "-1 : 0-5"},  // both parts truncate towards zero
                      TextCase{3599.5, "59 : 59"}, TextCase{36000, "600 : 00"},
                      // The largest whole number of seconds and the first one beyond it.
                      TextCase{2147483647.0, "35791394 : 07"}, TextCase{2147483648.0, "-35791394 : 0-8"}));

struct IntCase {
    double seconds;
    std::int32_t whole;
};

class TruncatedSeconds : public ::testing::TestWithParam<IntCase> {};

TEST_P(TruncatedSeconds, AreDefinedForEveryInput) {
    EXPECT_EQ(TruncateSeconds(GetParam().seconds), GetParam().whole) << "for " << GetParam().seconds;
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, TruncatedSeconds,
    ::testing::Values(IntCase{1.9, 1}, IntCase{-1.9, -1}, IntCase{2147483647.9, 2147483647},
                      IntCase{-2147483648.5, kMin},  // still representable after truncation
                      IntCase{kInf, kMin},           // the timers' stated result for positive infinity
                      IntCase{-kInf, kMin}, IntCase{std::nan(""), kMin}, IntCase{2147483648.0, kMin},
                      IntCase{-2147483649.0, kMin}, IntCase{1e30, kMin},
                      IntCase{static_cast<double>(std::numeric_limits<float>::max()), kMin}));

TEST(MinuteSeconds, PositiveInfinityShowsTheSmallestIntegerSplitIntoMinutesAndSeconds) {
    // -2147483648 = -35791394 * 60 - 8
    EXPECT_EQ(ToMinuteSeconds(std::numeric_limits<float>::infinity()), "-35791394 : 0-8");
}

}  // namespace
}  // namespace trackbed::game
