// Validated read of the stored career choice.
#include "game/mission/StoredMission.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/MissionIndex.hpp"
#include "game/progress/PrefsManger.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

int StoredMission::index() const { return MissionIndex(mode, level); }

StoredMission ReadStoredMission(std::string_view reader, int c_level_default) {
    StoredMission m;
    const int mode = PrefsManger::GetLevelMode();
    if (mode == 1 || mode == 2) {
        m.mode = mode;
    } else {
        engine::Log::error(std::string(reader) + ": stored \"" + std::string(ProgressKeys::TrainCurrentMode) +
                           "\" = " + std::to_string(mode) + " is not a career mode (1 or 2); playing mode 1");
        m.mode = 1;
    }

    // Only the selected mode's level key is checked: after a mode-2 mission "C_Level" legitimately holds
    // 21..27, and it means nothing there.
    const std::string_view key = m.mode == 1 ? ProgressKeys::C_Level : ProgressKeys::TrainCurrentLevel;
    const int last = m.mode == 1 ? Mode1LevelCount : Mode2LevelCount;
    const int level = m.mode == 1 ? engine::world().prefs().get_int(ProgressKeys::C_Level, c_level_default)
                                  : PrefsManger::GetCurrentLevel();
    m.level = std::clamp(level, 1, last);
    if (m.level != level)
        engine::Log::error(std::string(reader) + ": stored \"" + std::string(key) + "\" = " + std::to_string(level) +
                           " is outside the levels 1.." + std::to_string(last) + " of mode " +
                           std::to_string(m.mode) + "; playing level " + std::to_string(m.level));
    return m;
}

}  // namespace trackbed::game
