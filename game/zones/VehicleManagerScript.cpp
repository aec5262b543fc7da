/*
 * Counts each reported vehicle through CountLoad: a result of 2 completes the mission, any other
 * shows the hint. VehiclePark finds the manager only once start() has set instance.
 */
#include "game/zones/VehicleManagerScript.hpp"

#include "engine/core/log.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

engine::Ref<VehicleManagerScript> VehicleManagerScript::instance;

void VehicleManagerScript::start() {
    instance = this;
}

void VehicleManagerScript::ShowText() {
    if (CountLoad(1) == 2) {
        engine::Log::info("Completed...");
        zones::CompleteMission("VehicleManagerScript");
        return;
    }
    Hint("Load another Vehicle");
}

}  // namespace trackbed::game
