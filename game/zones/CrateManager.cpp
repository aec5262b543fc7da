/*
 * Answers each counted crate with a request for another or, once enough are in, the end of the
 * mission.
 */
#include "game/zones/CrateManager.hpp"

#include "engine/core/log.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

engine::Ref<CrateManager> CrateManager::instance;

void CrateManager::start() {
    instance = this;
}

void CrateManager::ShowText() {
    // Crates 1 and 2 stop here; the third falls through to completion.
    if (CountLoad(2) < kLoads) {
        Hint("Load another Object");
        return;
    }
    engine::Log::info("Completed...");
    zones::CompleteMission("CrateManager");
}

}  // namespace trackbed::game
