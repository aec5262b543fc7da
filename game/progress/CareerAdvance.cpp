// The career advance rule on the world's preference store.
#include "game/progress/CareerAdvance.hpp"

#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/MissionIndex.hpp"
#include "game/progress/PrefsManger.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/StoredCareer.hpp"

namespace trackbed::game {

void ApplyCareerAdvance() {
    auto& store = engine::world().prefs();
    // A damaged mode: the mission scene has played this mission as mode 1 (the same fallback), so its
    // completion counts there.
    const int mode = ReadStoredMode("ApplyCareerAdvance", StoredRepair::Keep);
    std::string_view unlocked_key;
    int unlocked = 0, current = 0, last = 0;
    if (mode == 1) {
        unlocked_key = ProgressKeys::T_Levels;
        unlocked = store.get_int(ProgressKeys::T_Levels, 1);
        current = store.get_int(ProgressKeys::C_Level, 0);
        last = Mode1LevelCount;
    } else {
        unlocked_key = ProgressKeys::TrainLockedLevel;
        unlocked = PrefsManger::GetLockedLevel();
        current = PrefsManger::GetCurrentLevel();
        last = Mode2LevelCount;
    }

    engine::Log::info("T : " + std::to_string(unlocked) + "C : " + std::to_string(current));
    // "Within 1..last-1" rather than "not the last level": the two agree on every value the game writes,
    // and a hand-edited count outside the mode's levels is not pushed further along.
    if (current == unlocked && current >= 1 && current < last) store.set_int(unlocked_key, current + 1);
}

}  // namespace trackbed::game
