// The physics components' schemas: the fields scene files set and the operations buttons and timed
// calls reach by name.
#include "engine/physics/register_physics.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/follow_camera.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/physics/vehicle_settings.hpp"
#include "engine/reflect/registry.hpp"

namespace trackbed::engine::physics {

void register_types() {
    auto& r = reflect::Registry::instance();
    r.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("is_kinematic", &RigidBody::is_kinematic)
        .field("use_gravity", &RigidBody::use_gravity)
        .field("drag", &RigidBody::drag)
        .field("angular_drag", &RigidBody::angular_drag)
        .field("center_of_mass", &RigidBody::center_of_mass)
        .field("freeze_position_x", &RigidBody::freeze_position_x)
        .field("freeze_position_y", &RigidBody::freeze_position_y)
        .field("freeze_position_z", &RigidBody::freeze_position_z)
        .field("freeze_rotation_x", &RigidBody::freeze_rotation_x)
        .field("freeze_rotation_y", &RigidBody::freeze_rotation_y)
        .field("freeze_rotation_z", &RigidBody::freeze_rotation_z)
        .field("can_sleep", &RigidBody::can_sleep)
        .field("max_speed", &RigidBody::max_speed)
        .op("SetKinematic", &RigidBody::set_kinematic)
        .op("WakeUp", &RigidBody::wake_up)
        .op("Sleep", &RigidBody::sleep);
    r.add<Collider>("Collider")
        .field("shape", &Collider::shape)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .field("center", &Collider::center)
        .field("is_trigger", &Collider::is_trigger)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
    r.add<VehicleController>("VehicleController")
        .field("mass", &VehicleController::mass)
        .field("engine_force", &VehicleController::engine_force)
        .field("brake_force", &VehicleController::brake_force)
        .field("top_speed_kmh", &VehicleController::top_speed_kmh)
        .field("reverse_speed_kmh", &VehicleController::reverse_speed_kmh)
        .field("nitro_multiplier", &VehicleController::nitro_multiplier)
        .field("idle_brake", &VehicleController::idle_brake)
        .field("wheel_positions", &VehicleController::wheel_positions)
        .field("wheel_objects", &VehicleController::wheel_objects)
        .field("wheel_radius", &VehicleController::wheel_radius)
        .field("suspension_rest_length", &VehicleController::suspension_rest_length)
        .field("suspension_stiffness", &VehicleController::suspension_stiffness)
        .field("suspension_damping", &VehicleController::suspension_damping)
        .field("friction", &VehicleController::friction)
        .field("roll_influence", &VehicleController::roll_influence)
        .field("max_steer_angle", &VehicleController::max_steer_angle)
        .field("high_speed_steer", &VehicleController::high_speed_steer)
        .field("steer_speed", &VehicleController::steer_speed)
        .field("rear_steer", &VehicleController::rear_steer)
        .field("front_drive", &VehicleController::front_drive)
        .field("rear_drive", &VehicleController::rear_drive)
        .field("center_of_mass", &VehicleController::center_of_mass)
        .field("switched_on", &VehicleController::switched_on)
        .field("control_scheme", &VehicleController::control_scheme)
        .field("race_button", &VehicleController::race_button)
        .field("brake_button", &VehicleController::brake_button)
        .field("left_button", &VehicleController::left_button)
        .field("right_button", &VehicleController::right_button)
        .field("nitro_button", &VehicleController::nitro_button)
        .field("steering_wheel", &VehicleController::steering_wheel)
        .op("SetSwitchedOn", &VehicleController::set_switched_on)
        .op("SetControlScheme", &VehicleController::set_control_scheme)
        .op("ClearInputs", &VehicleController::clear_inputs);
    r.add<VehicleSettings>("VehicleSettings")
        .field("speed_unit", &VehicleSettings::speed_unit)
        .field("default_control_scheme", &VehicleSettings::default_control_scheme)
        .field("keyboard_controls", &VehicleSettings::keyboard_controls);
    r.add<VehicleCamera>("VehicleCamera")
        .field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("position_damping", &VehicleCamera::position_damping)
        .field("rotation_damping", &VehicleCamera::rotation_damping)
        .field("look_offset", &VehicleCamera::look_offset)
        .field("operator_view", &VehicleCamera::operator_view)
        .op("SetTarget", &VehicleCamera::set_target_object)
        .op("Snap", &VehicleCamera::snap)
        .op("NextView", &VehicleCamera::next_view);
    r.add<FollowCamera>("FollowCamera")
        .field("target", &FollowCamera::target)
        .field("offset", &FollowCamera::offset)
        .field("follow_rotation", &FollowCamera::follow_rotation)
        .field("damping", &FollowCamera::damping)
        .field("look_offset", &FollowCamera::look_offset)
        .op("SetTarget", &FollowCamera::set_target)
        .op("Snap", &FollowCamera::snap);
}

}  // namespace trackbed::engine::physics
