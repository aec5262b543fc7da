/*
 * Runs the career forklift: at start it swaps the mission's vehicle panels for its own, then each
 * frame it steps the parking bar and the fork carriage. The trigger handlers and the frame step
 * meet in ispark, which stay raises, exit lowers and the bar follows.
 */
#include "game/vehicles/ForkLifter.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/vehicles/JointMath.hpp"
#include "game/vehicles/ParkingBar.hpp"
#include "game/vehicles/SliderHandler.hpp"

namespace trackbed::game {

void ForkLifter::start() {
    if (auto* controller = GamePlayScript::instance.get()) {
        controller->HideAllControls();
        // Comes after HideAllControls(), which would otherwise hide this panel again.
        SetShown(controller->LifterControls, true);
    }
}

void ForkLifter::MoveForks(const engine::Ref<engine::GameObject>& carriage, float v, float dt) {
    engine::GameObject* c = carriage.get();
    if (!c) return;
    auto slide = [c](float delta, float lo, float hi) {
        // The carriage's own local y is the only record of its height; crossing the whole 0.2 m
        // range at 0.03 m per second takes about 6.7 s.
        const float y = joints::Clamp(c->transform().local_position().y + delta, lo, hi);
        c->transform().set_local_position({0.0f, y, kDepth});
    };
    joints::Drive(v, {kThreshold, kSpeed, -kThreshold, -kSpeed, kLowest, kHighest}, dt, slide);
}

void ForkLifter::update() {
    const float dt = world().time().delta_time;
    parking::StepBar(filler, ispark, dt);
    MoveForks(FrontLifter, SliderHandler::Slider7Val, dt);
}

void ForkLifter::on_trigger_stay(engine::physics::Collider& other) {
    if (!parking::FullInZone(other, ispark, filler)) return;
    parking::Settle(game_object(), other);
}

void ForkLifter::on_trigger_exit(engine::physics::Collider& other) {
    parking::Leave(other, ispark);
}

}  // namespace trackbed::game
