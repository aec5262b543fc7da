/*
 * Drives the transporter's gate: awake gives it its starting angle, then update hands the slider's
 * value on each frame, though not unless this vehicle is the driven one.
 */
#include "game/freemode/TransporterTuckScriptFreeMode.hpp"

#include "engine/core/world.hpp"
#include "game/freemode/Driven.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/vehicles/JointMath.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/vehicles/TruckJoints.hpp"

namespace trackbed::game {

void TransporterTuckScriptFreeMode::awake() {
    // The turn asked for is the whole range, 80 - 0 = 80 with the defaults.
    if (engine::GameObject* gate = TruckGate.get())
        joints::TurnLocalX(gate->transform(), max - min, min, max);
}

void TransporterTuckScriptFreeMode::start() {
    freemode::ShowOwnPanel(*this, &GamePlayScriptFreeMode::LifterControls);
}

void TransporterTuckScriptFreeMode::update() {
    if (!freemode::Driven(*this)) return;
    truck::DriveGate(TruckGate, SliderHandler::Slider7Val, min, max, world().time().delta_time);
}

}  // namespace trackbed::game
