// The stored control scheme's tick row.
#include "game/mission/PausedScript.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

void PausedScript::start() {
    const int scheme = world().prefs().get_int(ProgressKeys::Controls, 0);
    // A row with a fourth tick shows the tilt scheme (3) too; a row of three leaves its ticks for it.
    if (scheme >= 0 && scheme <= 2)
        ActiveTick(scheme);
    else if (scheme == 3 && Ticks.size() > 3)
        ActiveTick(scheme);
}

void PausedScript::ActiveTick(int no) {
    if (no < 0 || static_cast<std::size_t>(no) >= Ticks.size()) {
        engine::Log::error("PausedScript: no tick " + std::to_string(no) + " on " + game_object().path() +
                           " (it has " + std::to_string(Ticks.size()) + ")");
        return;
    }
    for (const auto& tick : Ticks) SetShown(tick, false);
    SetShown(Ticks[static_cast<std::size_t>(no)], true);
}

}  // namespace trackbed::game
