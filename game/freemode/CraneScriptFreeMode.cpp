/*
 * Moves the crane's four joints through the career crane's DriveJoints while this vehicle is
 * driven, with a dead zone and hand rate shared by all free-roam cranes.
 */
#include "game/freemode/CraneScriptFreeMode.hpp"

#include "engine/core/world.hpp"
#include "game/freemode/Driven.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/vehicles/CraneScript.hpp"

namespace trackbed::game {

float CraneScriptFreeMode::sliderValue = 0.0f;
float CraneScriptFreeMode::smoothVal = 20.0f;

void CraneScriptFreeMode::ResetStatics() {
    sliderValue = 0.0f;
    smoothVal = 20.0f;
}

void CraneScriptFreeMode::start() {
    // Comes before ShowOwnPanel's driven check, so even a parked crane's start resets the values
    // for every crane.
    ResetStatics();
    freemode::ShowOwnPanel(*this, &GamePlayScriptFreeMode::CraneControls);
}

void CraneScriptFreeMode::update() {
    if (!freemode::Driven(*this)) return;
    CraneScript::DriveJoints(CraneCenter, Arm1, Arm2, CraneHand, sliderValue, smoothVal,
                             world().time().delta_time);
}

}  // namespace trackbed::game
