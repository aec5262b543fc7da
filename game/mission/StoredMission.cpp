// Validated read of the stored career choice.
#include "game/mission/StoredMission.hpp"

#include "game/progress/MissionIndex.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/StoredCareer.hpp"

namespace trackbed::game {

int StoredMission::index() const {
    return MissionIndex(mode, level);
}

StoredMission ReadStoredMission(std::string_view reader, int c_level_default) {
    // The mission scene plays what it is given and leaves the store as it found it; the level selection
    // repairs the keys it shows.
    StoredMission m;
    m.mode = ReadStoredMode(reader, StoredRepair::Keep);
    // Only the selected mode's level key is checked: after a mode-2 mission "C_Level" legitimately holds
    // 21..27, and it means nothing there.
    if (m.mode == 1)
        m.level = ReadStoredLevel(reader, ProgressKeys::C_Level, c_level_default, Mode1LevelCount,
                                  StoredRepair::Keep);
    else
        m.level =
            ReadStoredLevel(reader, ProgressKeys::TrainCurrentLevel, 1, Mode2LevelCount, StoredRepair::Keep);
    return m;
}

}  // namespace trackbed::game
