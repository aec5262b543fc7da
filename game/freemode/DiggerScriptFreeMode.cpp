/*
 * Passes the boom, the bucket and their limits to the career digger's DriveJoints while this
 * digger is driven.
 */
#include "game/freemode/DiggerScriptFreeMode.hpp"

#include "engine/core/world.hpp"
#include "game/freemode/Driven.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/vehicles/DiggerScript.hpp"

namespace trackbed::game {

engine::Ref<DiggerScriptFreeMode> DiggerScriptFreeMode::instance;

void DiggerScriptFreeMode::start() {
    // Set ahead of the driven test inside ShowOwnPanel, so a parked digger takes the instance too.
    instance = this;
    freemode::ShowOwnPanel(*this, &GamePlayScriptFreeMode::DiggerControls);
}

void DiggerScriptFreeMode::update() {
    if (!freemode::Driven(*this)) return;
    DiggerScript::DriveJoints(truckBackSide, TruckGate, kBoomHighest, min, max, world().time().delta_time);
}

}  // namespace trackbed::game
