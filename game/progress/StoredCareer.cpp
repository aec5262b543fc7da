// StoredCareer: range checks of the stored mode and level keys.
#include "game/progress/StoredCareer.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {
namespace {
std::string Stored(std::string_view reader, std::string_view key, int value) {
    return std::string(reader) + ": stored \"" + std::string(key) + "\" = " + std::to_string(value);
}
}  // namespace

int ReadStoredMode(std::string_view reader, StoredRepair repair) {
    auto& prefs = engine::world().prefs();
    // A missing key reads as 1 and passes the check below, so a fresh store logs nothing.
    const int stored = prefs.get_int(ProgressKeys::TrainCurrentMode, 1);
    if (stored == 1 || stored == 2) return stored;
    engine::Log::error(Stored(reader, ProgressKeys::TrainCurrentMode, stored) +
                       " is not a career mode (1 or 2); using mode 1");
    if (repair == StoredRepair::WriteBack) prefs.set_int(ProgressKeys::TrainCurrentMode, 1);
    return 1;
}

int ReadStoredLevel(std::string_view reader, std::string_view key, int fallback, int last,
                    StoredRepair repair) {
    auto& prefs = engine::world().prefs();
    const int stored = prefs.get_int(key, fallback);
    // The fallback goes through the same check as a stored value, so a fallback outside 1..last is
    // logged and replaced too.
    if (stored >= 1 && stored <= last) return stored;
    // Must come before the clamp: std::clamp needs its lower bound not to exceed its upper one,
    // and clamp(stored, 1, 0) would be undefined.
    if (last < 1) {
        engine::Log::error(Stored(reader, key, stored) +
                           " has no levels to be checked against; using level 1");
        return 1;
    }
    // With last = 10, a stored 0 gives 1 and a stored 14 gives 10.
    const int used = std::clamp(stored, 1, last);
    engine::Log::error(Stored(reader, key, stored) + " is outside the levels 1.." + std::to_string(last) +
                       "; using level " + std::to_string(used));
    // Under Keep the bad value stays in the store, so the next read logs the error again.
    if (repair == StoredRepair::WriteBack) prefs.set_int(key, used);
    return used;
}

}  // namespace trackbed::game
