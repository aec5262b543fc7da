/*
 * Moves the boom and bucket from the shared slider values and parks the digger when the bar is
 * full. The trigger callbacks keep ispark, and update feeds it to the bar before the joints move.
 * Without a GamePlayScript instance, start leaves the panels as they are.
 */
#include "game/vehicles/DiggerScript.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/vehicles/JointMath.hpp"
#include "game/vehicles/ParkingBar.hpp"
#include "game/vehicles/SliderHandler.hpp"

namespace trackbed::game {

engine::Ref<DiggerScript> DiggerScript::instance;

void DiggerScript::start() {
    instance = this;
    if (auto* controller = GamePlayScript::instance.get()) {
        controller->HideAllControls();
        SetShown(controller->DiggerControls, true);
    }
}

void DiggerScript::update() {
    const float dt = world().time().delta_time;
    parking::StepBar(filler, ispark, dt);
    DriveJoints(truckBackSide, TruckGate, 20.0f, min, max, dt);
}

void DiggerScript::DriveJoints(const engine::Ref<engine::GameObject>& boom,
                               const engine::Ref<engine::GameObject>& bucket, float boom_highest, float min,
                               float max, float dt) {
    // At dt 0.02 a step is 50 * 0.02 = 1 degree, so a boom at 19.5 with a top of 20 goes to 20.5
    // and is clamped to 20.
    if (engine::GameObject* b = boom.get())
        joints::Drive(SliderHandler::Slider8Val, {0.0f, -kRate, 0.0f, kRate, -50.0f, boom_highest}, dt,
                      [&](float d, float lo, float hi) { joints::PitchWorld(b->transform(), d, lo, hi); });
    if (engine::GameObject* g = bucket.get())
        joints::Drive(SliderHandler::Slider9Val, {0.0f, -kRate, 0.0f, kRate, min, max}, dt,
                      [&](float d, float lo, float hi) { joints::TurnLocalX(g->transform(), d, lo, hi); });
}

void DiggerScript::on_trigger_stay(engine::physics::Collider& other) {
    if (!parking::FullInZone(other, ispark, filler)) return;
    // The component stays enabled, so boom and bucket still answer the sliders after parking.
    parking::Settle(game_object(), other);
}

void DiggerScript::on_trigger_exit(engine::physics::Collider& other) {
    parking::Leave(other, ispark);
}

}  // namespace trackbed::game
