/*
 * Moves the crane's four joints from shared slider values and carries its parking through to the
 * end of the mission. The trigger callbacks keep ispark, update passes it to the bar each frame,
 * and on_trigger_stay acts once the bar is full. DriveJoints works only on its arguments and
 * SliderHandler's values, so another crane can use it without a CraneScript.
 */
#include "game/vehicles/CraneScript.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/vehicles/JointMath.hpp"
#include "game/vehicles/ParkingBar.hpp"
#include "game/vehicles/SliderHandler.hpp"

namespace trackbed::game {

float CraneScript::sliderValue = 0.0f;
float CraneScript::smoothVal = 20.0f;

void CraneScript::ResetStatics() {
    sliderValue = 0.0f;
    smoothVal = 20.0f;
}

void CraneScript::start() {
    // The dead zone and hand rate are static, so a crane that starts resets them for every other
    // CraneScript too.
    ResetStatics();
    if (auto* controller = GamePlayScript::instance.get()) {
        controller->HideAllControls();
        SetShown(controller->CraneControls, true);
    }
}

void CraneScript::update() {
    const float dt = world().time().delta_time;
    parking::StepBar(filler, ispark, dt);
    DriveJoints(CraneCenter, Arm1, Arm2, CraneHand, sliderValue, smoothVal, dt);
}

void CraneScript::DriveJoints(const engine::Ref<engine::GameObject>& center,
                              const engine::Ref<engine::GameObject>& arm1,
                              const engine::Ref<engine::GameObject>& arm2,
                              const engine::Ref<engine::GameObject>& hand, float dead_zone, float hand_rate,
                              float dt) {
    auto drive = [dt](const engine::Ref<engine::GameObject>& part, float v, const joints::Rule& rule,
                      auto turn) {
        if (engine::GameObject* p = part.get())
            joints::Drive(v, rule, dt,
                          [&](float delta, float lo, float hi) { turn(p->transform(), delta, lo, hi); });
    };
    // The turntable always tests against 0; the arms and the hand use the dead zone.
    drive(center, SliderHandler::Slider6Val, {0.0f, -kTurnRate, 0.0f, kTurnRate, -90.0f, 90.0f},
          joints::TurnLocalY);
    // With dead_zone 0 and dt 0.02, a slider at 0.5 turns the arm by -10 * 0.02 = -0.2 degrees and
    // one at -0.5 by +0.2.
    drive(arm1, SliderHandler::Slider3Val, {dead_zone, -kTurnRate, -dead_zone, kTurnRate, -55.0f, 0.0f},
          joints::TurnLocalX);
    drive(arm2, SliderHandler::Slider4Val, {dead_zone, -kTurnRate, -dead_zone, kTurnRate, -60.0f, 20.0f},
          joints::TurnLocalX);
    drive(hand, SliderHandler::Slider5Val, {dead_zone, -hand_rate, -dead_zone, hand_rate, -40.0f, 70.0f},
          joints::TurnLocalX);
}

void CraneScript::on_trigger_stay(engine::physics::Collider& other) {
    if (!parking::FullInZone(other, ispark, filler)) return;
    parking::Settle(game_object(), other);
    // Disabling the component stops update, so the sliders no longer move the joints; the bar has
    // to be emptied here because update no longer steps it.
    set_enabled(false);
    parking::Empty(filler);
    if (auto* controller = GamePlayScript::instance.get()) controller->ShowGameComplete();
}

void CraneScript::on_trigger_exit(engine::physics::Collider& other) {
    parking::Leave(other, ispark);
}

}  // namespace trackbed::game
