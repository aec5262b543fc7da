// The career mission chosen in the level selection, read from the store for the mission scene's
// components. The store is not validated by anyone else, so a mode or level outside its range (a
// hand-edited or damaged store) is brought back to the nearest valid one here, with an error line, before
// it can index the time limits, the mission content or the objective table.
#pragma once

#include <string_view>

namespace trackbed::game {

struct StoredMission {
    int mode = 1;   // 1 or 2
    int level = 1;  // within the mode: 1..20 in mode 1, 1..7 in mode 2
    // 0..26, the index of the time limits and the mission content.
    int index() const;
};

// Reads "TrainCurrentMode" (default 1) and the level of that mode only: "C_Level" with the reader's own
// default in mode 1 (0 for the controller and the objective panel, 1 for the level set-up),
// "TrainCurrentLevel" (default 1) in mode 2. A mode other than 1 or 2 becomes 1 and a level outside its
// mode the nearest level of it; each logs an error naming the reader, the key and the stored value.
StoredMission ReadStoredMission(std::string_view reader, int c_level_default);

}  // namespace trackbed::game
