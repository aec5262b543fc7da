// Checked reads of the stored career choice: the mode and the level keys that the mission scene and the
// level selection index their tables and items with. The store itself validates nothing, so a value
// outside its range (a damaged or hand-edited store) would address a time limit, a mission child, an
// objective entry or a level item that does not exist. Such a value gives the nearest valid one instead
// and an error line naming the reader, the key and the stored value; values in range are returned as they
// are, with nothing logged.
#pragma once

#include <string_view>

namespace trackbed::game {

enum class StoredRepair {
    Keep,       // the store keeps the bad value (a reader that only plays what it is given)
    WriteBack,  // the value used is written back, so that every later reader agrees (the level selection)
};

// "TrainCurrentMode" (default 1): 1 or 2; anything else gives mode 1.
int ReadStoredMode(std::string_view reader, StoredRepair repair);

// `key` (default `fallback`) within the levels 1..last; outside them, the nearest of those. With no levels
// at all (last < 1) the error is logged, 1 is returned and the store is left alone.
int ReadStoredLevel(std::string_view reader, std::string_view key, int fallback, int last,
                    StoredRepair repair);

}  // namespace trackbed::game
