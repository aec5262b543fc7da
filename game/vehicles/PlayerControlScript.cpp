#include "game/vehicles/PlayerControlScript.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"

namespace trackbed::game {

void PlayerControlScript::start() {
    rb = get_component<engine::physics::RigidBody>();
}

void PlayerControlScript::update() {
    const auto* input = world().find_service<engine::platform::Input>();
    const float h = input ? input->get_axis("Horizontal") : 0.0f;
    const float v = input ? input->get_axis("Vertical") : 0.0f;
    engine::Log::info(std::to_string(h));

    const float dt = world().time().delta_time;
    engine::Transform& t = transform();
    t.translate({0.0f, 0.0f, v * dt * speed});
    // The x and z parts of the current rotation (a unit quaternion, so each within -1..1) tilt the
    // object a little as it turns.
    const engine::Quat q = t.rotation();
    t.rotate_local({q.x * turnSpeed * dt, h * turnSpeed * dt, q.z * turnSpeed * dt});
}

}  // namespace trackbed::game
