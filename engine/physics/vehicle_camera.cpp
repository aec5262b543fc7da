// VehicleCamera: smoothing on game time, exponential so that it does not depend on the frame rate.
#include "engine/physics/vehicle_camera.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"

namespace trackbed::engine::physics {

namespace {
// Heading in degrees of a direction projected on the ground (0 along +z, 90 along +x).
float heading_of(const Vec3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}
float follow(float rate, float dt) {
    return rate > 0 ? 1.0f - std::exp(-rate * dt) : 1.0f;
}
}  // namespace

void VehicleCamera::set_target(VehicleController* vehicle) {
    target = Ref<VehicleController>(vehicle);
    placed_ = false;
}

void VehicleCamera::set_target_object(GameObject* object) {
    set_target(object ? object->get_component_in_parent<VehicleController>() : nullptr);
}

void VehicleCamera::snap() {
    placed_ = false;
}

void VehicleCamera::late_update() {
    VehicleController* v = target.get();
    if (!v) return;
    const Transform& t = v->transform();
    const float dt = world().time_state().delta_time;
    const float heading = heading_of(t.forward());
    if (!placed_)
        yaw_ = heading;
    else
        yaw_ += delta_angle(yaw_, heading) * follow(rotation_damping, dt);
    const float yaw = glm::radians(yaw_);
    const Vec3 behind{std::sin(yaw), 0, std::cos(yaw)};
    const Vec3 desired = t.position() - behind * distance + Vec3(0, height, 0);
    Transform& me = transform();
    me.set_position(placed_ ? glm::mix(me.position(), desired, follow(position_damping, dt)) : desired);
    placed_ = true;
    const Vec3 look = t.position() + t.rotation() * look_offset;
    if (glm::length(look - me.position()) > 1e-4f) me.look_at(look);
}

}  // namespace trackbed::engine::physics
