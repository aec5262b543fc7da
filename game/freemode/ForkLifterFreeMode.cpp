/*
 * Passes slider 7 and the frame's time to the career forklift's MoveForks while this forklift is
 * driven; a parked one returns first and ignores the shared slider.
 */
#include "game/freemode/ForkLifterFreeMode.hpp"

#include "engine/core/world.hpp"
#include "game/freemode/Driven.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/vehicles/ForkLifter.hpp"
#include "game/vehicles/SliderHandler.hpp"

namespace trackbed::game {

void ForkLifterFreeMode::start() {
    freemode::ShowOwnPanel(*this, &GamePlayScriptFreeMode::LifterControls);
}

void ForkLifterFreeMode::update() {
    if (!freemode::Driven(*this)) return;
    ForkLifter::MoveForks(FrontLifter, SliderHandler::Slider7Val, world().time().delta_time);
}

}  // namespace trackbed::game
