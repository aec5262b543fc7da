// VehicleCamera: smoothing on game time, exponential so that it does not depend on the frame rate.
#include "engine/physics/vehicle_camera.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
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
// Dynamic bodies lighter than this (stones, crates, poured pieces) never push the camera about.
constexpr float kLoosePieceMass = 500.0f;
// The blocked view rises in this many steps towards looking straight down.
constexpr int kRiseSteps = 4;
}  // namespace

void VehicleCamera::set_target(VehicleController* vehicle) {
    target = Ref<VehicleController>(vehicle);
    placed_ = false;
    operator_ = false;
    view_point_ = {};
}

void VehicleCamera::next_view() {
    VehicleController* v = target.get();
    GameObject* point = v ? v->game_object().find(operator_view) : nullptr;
    operator_ = !operator_ && point;
    view_point_ = Ref<GameObject>(operator_ ? point : nullptr);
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
    Vec3 desired = t.position() - behind * distance + Vec3(0, height, 0);
    Vec3 look = t.position() + t.rotation() * look_offset;
    if (GameObject* view = operator_ ? view_point_.get() : nullptr) {
        desired = view->transform().position();
        const Transform* at = view->transform().child_count() > 0 ? view->transform().child(0) : nullptr;
        look = at ? at->position() : desired + view->transform().forward() * 8.0f;
    }
    Transform& me = transform();
    me.set_position(placed_ ? glm::mix(me.position(), desired, follow(position_damping, dt)) : desired);
    placed_ = true;
    me.set_position(unblocked(look, me.position()));
    if (glm::length(look - me.position()) > 1e-4f) me.look_at(look);
}

Vec3 VehicleCamera::unblocked(const Vec3& look, const Vec3& wanted) const {
    const Vec3 offset = wanted - look;
    const float reach = glm::length(offset);
    if (!(reach > 1e-3f)) return wanted;
    RayFilter filter;
    filter.ignore_body = target.get() ? target.get()->get_component<RigidBody>() : nullptr;
    filter.min_body_mass = kLoosePieceMass;
    filter.as_of_last_step = true;  // what the player sees must not change how the stones fall
    PhysicsWorld& world_physics = physics(world());
    // The same distance, looking down more steeply each step: over a heap or a wall behind the vehicle
    // the player still sees the vehicle and what lies ahead of it.
    const Vec3 flat{offset.x, 0, offset.z};
    const float flat_len = glm::length(flat);
    const Vec3 back = flat_len > 1e-3f ? flat / flat_len : Vec3(0, 0, 1);
    const float elevation = std::atan2(offset.y, flat_len);
    Vec3 best = wanted;
    float best_clear = -1.0f;
    for (int step = 0; step <= kRiseSteps; ++step) {
        const float e = elevation + (glm::half_pi<float>() - 0.05f - elevation) * step / kRiseSteps;
        const Vec3 dir = back * std::cos(e) + Vec3(0, std::sin(e), 0);
        const auto hit = world_physics.raycast(look, dir, reach + clearance, -1, filter);
        if (!hit) return look + dir * reach;
        const float clear = hit->distance - clearance;
        if (clear > best_clear) {
            best_clear = clear;
            best = look + dir * std::max(clear, 0.0f);
        }
    }
    return best;
}

}  // namespace trackbed::engine::physics
