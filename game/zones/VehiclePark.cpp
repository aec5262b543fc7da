/*
 * Fills the spot's bar while a tagged vehicle stays, and at exactly 1 hands the vehicle to
 * TakeLoad and either reports to VehicleManagerScript or completes the mission.
 */
#include "game/zones/VehiclePark.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/VehicleManagerScript.hpp"

namespace trackbed::game {

void VehiclePark::on_trigger_stay(engine::physics::Collider& other) {
    // TakeLoad removes the spot, so a stay call that still arrives afterwards must not fill the
    // bar again.
    if (game_object().destroyed()) return;
    // The order of the tests matters: AddToBar changes the bar, so it may run only for the right
    // tag on an uncounted vehicle.
    if (zones::Tagged(other, "car1") && !complete1 && zones::AddToBar(filler, kStayStep) == 1.0f) {
        complete1 = true;
        zones::TakeLoad(*this, other.game_object(), filler);
        SetShown(SecondCar, true);
        if (VehicleManagerScript* manager = VehicleManagerScript::instance.get())
            manager->ShowText();
        else
            engine::Log::error("VehiclePark " + game_object().path() +
                               ": no VehicleManagerScript to count the vehicle");
        if (auto* c = controller.get()) c->set_switched_on(false);
        return;
    }
    if (zones::Tagged(other, "car2") && !complete2 && zones::AddToBar(filler, kStayStep) == 1.0f) {
        complete2 = true;
        zones::TakeLoad(*this, other.game_object(), filler);
        zones::CompleteMission("VehiclePark");
    }
}

void VehiclePark::on_trigger_exit(engine::physics::Collider& other) {
    if (zones::Tagged(other, "car1") || zones::Tagged(other, "car2"))
        zones::AddToBar(filler, -zones::kSpotLeaveStep);
}

}  // namespace trackbed::game
