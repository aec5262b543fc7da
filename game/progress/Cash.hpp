// Adding to the stored "Cash". The store validates nothing, so a balance edited to near the 32-bit limit
// must not wrap to a negative one (a plain addition would be undefined there): the sum stops at the limit.
#pragma once

#include <cstdint>
#include <limits>

namespace trackbed::game {

// cash + amount, saturated to the int range.
constexpr int CashPlus(int cash, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(cash) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace trackbed::game
