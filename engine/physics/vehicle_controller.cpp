// VehicleController: registration, the driver's input sources and the readings. The driving itself
// runs in the physics step (bullet_vehicle.cpp).
#include "engine/physics/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/bullet_scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/input.hpp"

namespace trackbed::engine::physics {

namespace {
float clean(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}
bool pressed(const Ref<ui::DriveButton>& b) {
    return b && b->is_pressed;
}
}  // namespace

void VehicleController::set_switched_on(bool on) {
    switched_on = on;
}

void VehicleController::set_control_scheme(int scheme) {
    control_scheme = scheme;
}

void VehicleController::set_inputs(float throttle, float brake, float steer, bool nitro, bool handbrake) {
    direct_ = Inputs{clean(throttle, 0, 1), clean(brake, 0, 1), clean(steer, -1, 1), nitro, handbrake};
}

void VehicleController::clear_inputs() {
    direct_.reset();
}

VehicleController::Inputs VehicleController::gather_inputs() const {
    if (direct_) return *direct_;
    Inputs in;
    in.throttle = pressed(race_button) ? 1.0f : 0.0f;
    in.brake = pressed(brake_button) ? 1.0f : 0.0f;
    in.nitro = pressed(nitro_button);
    const platform::Input* input = world().find_service<platform::Input>();
    switch (control_scheme) {
        case 2:
            in.steer = steering_wheel ? clean(steering_wheel->value, -1, 1) : 0.0f;
            break;
        case 3:
            in.steer = input ? clean(input->get_axis("Tilt"), -1, 1) : 0.0f;
            break;
        default:  // 0 (none chosen) and 1: the left and right buttons
            in.steer = (pressed(right_button) ? 1.0f : 0.0f) - (pressed(left_button) ? 1.0f : 0.0f);
            break;
    }
    if (input) {
        const float vertical = clean(input->get_axis("Vertical"), -1, 1);
        const float horizontal = clean(input->get_axis("Horizontal"), -1, 1);
        // The drive keys also press the on-screen buttons (DriveButtons), but only in the frame's update,
        // after this step has read them: a button the keyboard pressed lags its key by a frame, and its
        // release by one more. While the keys of an axis are in use they alone drive it, so a key reaches
        // the wheels in the frame it goes down and leaves them in the frame it comes up.
        if (input->key_axis_in_use("Vertical")) {
            in.throttle = std::max(0.0f, vertical);
            in.brake = std::max(0.0f, -vertical);
        } else {
            in.throttle = std::max(in.throttle, std::max(0.0f, vertical));
            in.brake = std::max(in.brake, std::max(0.0f, -vertical));
        }
        if (input->key_axis_in_use("Horizontal") && control_scheme != 2 && control_scheme != 3) {
            in.steer = horizontal;
        } else if (std::abs(horizontal) > std::abs(in.steer)) {
            in.steer = horizontal;
        }
        in.nitro = in.nitro || input->get_key(platform::Key::F);
        in.handbrake = input->get_key(platform::Key::Space);
    }
    return in;
}

RigidBody* VehicleController::body() const {
    return get_component<RigidBody>();
}

// The chassis' motion over the last step while the vehicle drives (see VehicleRecord), else the body's.
static std::optional<Vec3> vehicle_velocity(const VehicleController& vc,
                                            const detail::VehicleRecord* record) {
    if (record && record->vehicle && record->has_motion) return record->motion_velocity;
    if (const RigidBody* rb = vc.body()) return rb->velocity();
    return std::nullopt;
}

float VehicleController::forward_speed_kmh() const {
    const auto v = vehicle_velocity(*this, record_);
    return v ? glm::dot(*v, transform().forward()) * 3.6f : 0.0f;
}

float VehicleController::speed_kmh() const {
    const auto v = vehicle_velocity(*this, record_);
    return v ? glm::length(*v) * 3.6f : 0.0f;
}

int VehicleController::wheels_on_ground() const {
    if (!record_ || !record_->vehicle) return 0;
    int n = 0;
    for (int i = 0; i < record_->vehicle->getNumWheels(); ++i)
        if (record_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

void VehicleController::awake() {
    if (!get_component<RigidBody>()) game_object().add_component<RigidBody>();
    physics(world()).add(*this);
}

void VehicleController::on_destroy() {
    if (PhysicsWorld* p = world().find_service<PhysicsWorld>()) p->remove(*this);
}

}  // namespace trackbed::engine::physics
