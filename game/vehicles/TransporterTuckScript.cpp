/*
 * Steps the transporter's parking bar and gate each frame and ends the mission when the bar is
 * full in a park zone. Unlike parking::Settle(), the stay handler freezes the vehicle where it
 * stands and does not move it onto the spot.
 */
#include "game/vehicles/TransporterTuckScript.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/vehicles/ParkingBar.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/vehicles/TruckJoints.hpp"

namespace trackbed::game {

void TransporterTuckScript::update() {
    const float dt = world().time().delta_time;
    parking::StepBar(filler, ispark, dt);
    truck::DriveGate(TruckGate, SliderHandler::Slider7Val, min, max, dt);
}

void TransporterTuckScript::on_trigger_stay(engine::physics::Collider& other) {
    if (!parking::FullInZone(other, ispark, filler)) return;
    // Tested after FullInZone(), so ispark is still raised once the mission is over, but nothing
    // is frozen or completed again.
    if (GamePlayScript::GameComplete) return;
    parking::Freeze(game_object());
    parking::SwitchOff(other);
    if (auto* controller = GamePlayScript::instance.get()) controller->ShowGameComplete();
}

void TransporterTuckScript::on_trigger_exit(engine::physics::Collider& other) {
    parking::Leave(other, ispark);
}

}  // namespace trackbed::game
