/*
 * Runs a dump truck whose parking ends the mission. Each update steps the parking bar and moves
 * bed and gate from the shared slider values, while the trigger handlers follow the parking zone.
 * `ispark` links the two: the parking helpers receive it from update, stay and exit alike.
 */
#include "game/vehicles/TuckScript1.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/vehicles/ParkingBar.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/vehicles/TruckJoints.hpp"

namespace trackbed::game {

void TuckScript1::start() {
    if (auto* controller = GamePlayScript::instance.get()) {
        controller->HideAllControls();
        SetShown(controller->TruckControls, true);
    }
}

void TuckScript1::update() {
    const float dt = world().time().delta_time;
    parking::StepBar(filler, ispark, dt);
    truck::DriveBed(truckBackSide, SliderHandler::Slider1Val, dt);
    truck::DriveGate(TruckGate, SliderHandler::Slider2Val, min, max, dt);
}

void TuckScript1::on_trigger_stay(engine::physics::Collider& other) {
    // Each stay ends here until the bar is full in the zone, so the steps below belong to
    // completion alone.
    if (!parking::FullInZone(other, ispark, filler)) return;
    // Completes where it stands: unlike the two-stage truck it is not moved onto the spot.
    parking::Freeze(game_object());
    parking::SwitchOff(other);
    set_enabled(false);
    parking::Empty(filler);
    parking::StopDriving(game_object());
    // Completion comes last, once the truck is parked; without a mission controller the truck
    // still stays parked but nothing completes.
    if (auto* controller = GamePlayScript::instance.get()) controller->ShowGameComplete();
}

void TuckScript1::on_trigger_exit(engine::physics::Collider& other) {
    parking::Leave(other, ispark);
}

}  // namespace trackbed::game
