// Checked reads of the career keys the level selection indexes its level items with. A stored value
// outside its range (a damaged or edited store) would address an item that does not exist: it is
// replaced by the nearest valid value, written back so that every later reader agrees, and reported
// with an error line naming the key and the value. Values in range are returned untouched.
#pragma once

#include <string_view>

namespace trackbed::game {

// The key's level (default 1), within 1..last.
int ReadStoredLevel(std::string_view key, int last);
// "TrainCurrentMode" (default 1): 1 or 2; anything else falls back to mode 1.
int ReadStoredMode();

}  // namespace trackbed::game
