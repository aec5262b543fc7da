// The "minutes : seconds" text of the mission and free-roam timers, and the float-to-integer
// conversion it rests on, with the results for values no 32-bit integer can hold spelled out.
#pragma once

#include <cstdint>
#include <string>

namespace trackbed::game {

// Truncates towards zero. NaN, either infinity and anything outside the 32-bit range give the smallest
// 32-bit integer (-2147483648), the value the game's timers have always shown for them; a plain cast
// would be undefined behaviour there.
std::int32_t TruncateSeconds(double seconds);

// Whole seconds as minutes + " : " + seconds when the seconds exceed 9, else minutes + " : 0" + seconds:
// 125.7 -> "2 : 05", 600 -> "10 : 00", 59.9 -> "0 : 59". Minutes and seconds both truncate, so a
// negative time keeps its sign in both parts (-65 -> "-1 : 0-5").
std::string ToMinuteSeconds(double seconds);

}  // namespace trackbed::game
