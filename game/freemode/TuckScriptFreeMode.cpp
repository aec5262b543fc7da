/*
 * Passes the two slider values to the shared truck joint helpers on each update, bed first and
 * then gate, with the frame time, and leaves both still while Driven is false for this component.
 */
#include "game/freemode/TuckScriptFreeMode.hpp"

#include "engine/core/world.hpp"
#include "game/freemode/Driven.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/vehicles/TruckJoints.hpp"

namespace trackbed::game {

void TuckScriptFreeMode::start() {
    freemode::ShowOwnPanel(*this, &GamePlayScriptFreeMode::TruckControls);
}

void TuckScriptFreeMode::update() {
    if (!freemode::Driven(*this)) return;
    const float dt = world().time().delta_time;
    truck::DriveBed(truckBackSide, SliderHandler::Slider1Val, dt);
    truck::DriveGate(TruckGate, SliderHandler::Slider2Val, min, max, dt);
}

}  // namespace trackbed::game
