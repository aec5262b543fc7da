// StoredCareer: range checks of the stored mode and level counts.
#include "game/menus/StoredCareer.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {
namespace {
void Report(std::string_view key, int stored, const std::string& range, int used) {
    engine::Log::error("stored \"" + std::string(key) + "\" = " + std::to_string(stored) + " is outside " + range +
                       "; using " + std::to_string(used));
}
}  // namespace

int ReadStoredLevel(std::string_view key, int last) {
    auto& prefs = engine::world().prefs();
    const int stored = prefs.get_int(key, 1);
    if (stored >= 1 && stored <= last) return stored;
    if (last < 1) {
        // A screen without level items has no range to repair the value into: leave the store alone.
        engine::Log::error("no level items to check stored \"" + std::string(key) + "\" = " +
                           std::to_string(stored) + " against");
        return 1;
    }
    const int used = std::clamp(stored, 1, last);
    Report(key, stored, "1.." + std::to_string(last), used);
    prefs.set_int(key, used);
    return used;
}

int ReadStoredMode() {
    auto& prefs = engine::world().prefs();
    const int stored = prefs.get_int(ProgressKeys::TrainCurrentMode, 1);
    if (stored == 1 || stored == 2) return stored;
    Report(ProgressKeys::TrainCurrentMode, stored, "1..2", 1);
    prefs.set_int(ProgressKeys::TrainCurrentMode, 1);
    return 1;
}

}  // namespace trackbed::game
