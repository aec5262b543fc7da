// The timers' minute:second text.
#include "game/mission/MinuteSeconds.hpp"

#include <cmath>
#include <limits>

namespace trackbed::game {

std::int32_t TruncateSeconds(double seconds) {
    constexpr std::int32_t kUnrepresentable = std::numeric_limits<std::int32_t>::min();
    if (!std::isfinite(seconds)) return kUnrepresentable;
    const double whole = std::trunc(seconds);
    // Compare the truncated value so that 2147483647.9 still fits and -2147483648.5 does too.
    if (whole < -2147483648.0 || whole > 2147483647.0) return kUnrepresentable;
    return static_cast<std::int32_t>(whole);
}

std::string ToMinuteSeconds(double seconds) {
    const std::int32_t t = TruncateSeconds(seconds);
    const std::int32_t minutes = t / 60;  // never overflows: the divisor is not -1
    const std::int32_t secs = t % 60;
    return std::to_string(minutes) + (secs > 9 ? " : " : " : 0") + std::to_string(secs);
}

}  // namespace trackbed::game
