#include "game/mission/SpinScript.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace trackbed::game {

void SpinScript::update() {
    const float degrees = DegreesPerSecond * world().time_state().delta_time;
    if (degrees != step_degrees_) {
        step_degrees_ = degrees;
        step_ = engine::quat_from_euler({0, degrees, 0});
    }
    // What rotate_local does, with the frame's turn made once.
    engine::Transform& t = transform();
    t.set_local_rotation(t.local_rotation() * step_);
}

}  // namespace trackbed::game
