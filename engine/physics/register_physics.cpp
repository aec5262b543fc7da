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

namespace {
// Ranges of the physical fields, in the fields' units (kg, m, m/s, N, km/h, degrees, 1/s). Wide enough
// for anything a site holds (the shipped extremes: 30 t trucks, a 600 m ground), narrow enough that
// the solver stays finite. README's content section lists them.
constexpr reflect::Range kExtent{0.001, 10000};   // metres, each axis: no flat or inside-out shapes
// Signed, unlike kExtent, because an offset may lie on either side of the object's origin.
constexpr reflect::Range kOffset{-10000, 10000};  // metres, each axis
}  // namespace

// Each add call names a component type and returns a builder, on which field ties a name to a
// member pointer, with an optional allowed range, and op ties a name to a method. The strings are
// what scene files and named calls use, so a C++ member can be renamed freely while its string
// stays, but changing a string breaks the content that uses it. A new member stays out of reach of
// scene files until it is listed here.
void register_types() {
    auto& r = reflect::Registry::instance();
    // The mass range starts above zero because Bullet treats a zero-mass body as static. Drag and
    // max_speed may be zero. The limit of 1000 on max_speed is in m/s, while the vehicle speeds
    // further down are in km/h, so equal numbers there do not mean equal speeds.
    r.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass, {0.001, 1e6})
        .field("is_kinematic", &RigidBody::is_kinematic)
        .field("use_gravity", &RigidBody::use_gravity)
        .field("drag", &RigidBody::drag, {0, 100})
        .field("angular_drag", &RigidBody::angular_drag, {0, 100})
        .field("center_of_mass", &RigidBody::center_of_mass, kOffset)
        .field("freeze_position_x", &RigidBody::freeze_position_x)
        .field("freeze_position_y", &RigidBody::freeze_position_y)
        .field("freeze_position_z", &RigidBody::freeze_position_z)
        .field("freeze_rotation_x", &RigidBody::freeze_rotation_x)
        .field("freeze_rotation_y", &RigidBody::freeze_rotation_y)
        .field("freeze_rotation_z", &RigidBody::freeze_rotation_z)
        .field("can_sleep", &RigidBody::can_sleep)
        .field("max_speed", &RigidBody::max_speed, {0, 1000})
        .op("SetKinematic", &RigidBody::set_kinematic)
        .op("WakeUp", &RigidBody::wake_up)
        .op("Sleep", &RigidBody::sleep);
    // kExtent covers each axis of size as well as radius and height, so a box of size (1, 0, 1) is
    // out of range while (1, 0.001, 1) is accepted. Friction may exceed 1 because the two sides'
    // values are multiplied: 10 against the default 0.6 gives 6. Bounciness stops at 1, since a
    // higher restitution would add energy at each bounce. The bounds and the cached body are
    // runtime state and are not listed.
    r.add<Collider>("Collider")
        .field("shape", &Collider::shape)
        .field("size", &Collider::size, kExtent)
        .field("radius", &Collider::radius, kExtent)
        .field("height", &Collider::height, kExtent)
        .field("center", &Collider::center, kOffset)
        .field("is_trigger", &Collider::is_trigger)
        .field("friction", &Collider::friction, {0, 10})
        .field("bounciness", &Collider::bounciness, {0, 1});
    // Speeds here are in km/h: the upper limit of 1000 is about 278 m/s. The nitro multiplier
    // starts at 1, so a scene cannot use it to ask for a reduction, and reverse speed may be 0
    // although top speed may not. Wheel positions, wheel objects and the control fields carry no
    // range. The three operations let buttons and timed calls change the switched-on state, the
    // control scheme and the inputs by name.
    r.add<VehicleController>("VehicleController")
        .field("mass", &VehicleController::mass, {1, 1e6})
        .field("engine_force", &VehicleController::engine_force, {0, 1e7})
        .field("brake_force", &VehicleController::brake_force, {0, 1e7})
        .field("top_speed_kmh", &VehicleController::top_speed_kmh, {1, 1000})
        .field("reverse_speed_kmh", &VehicleController::reverse_speed_kmh, {0, 1000})
        .field("nitro_multiplier", &VehicleController::nitro_multiplier, {1, 10})
        .field("idle_brake", &VehicleController::idle_brake, {0, 1})
        .field("wheel_positions", &VehicleController::wheel_positions)
        .field("wheel_objects", &VehicleController::wheel_objects)
        .field("wheel_radius", &VehicleController::wheel_radius, {0.01, 10})
        .field("suspension_rest_length", &VehicleController::suspension_rest_length, {0.01, 10})
        .field("suspension_stiffness", &VehicleController::suspension_stiffness, {0.1, 1000})
        .field("suspension_damping", &VehicleController::suspension_damping, {0, 10})
        .field("friction", &VehicleController::friction, {0, 100})
        .field("roll_influence", &VehicleController::roll_influence, {0, 1})
        .field("max_steer_angle", &VehicleController::max_steer_angle, {0, 90})
        .field("high_speed_steer", &VehicleController::high_speed_steer, {0, 1})
        .field("steer_speed", &VehicleController::steer_speed, {0, 10000})
        .field("rear_steer", &VehicleController::rear_steer)
        .field("front_drive", &VehicleController::front_drive)
        .field("rear_drive", &VehicleController::rear_drive)
        .field("center_of_mass", &VehicleController::center_of_mass, kOffset)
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
    // Settings are plain data here: no ranges and no operations.
    r.add<VehicleSettings>("VehicleSettings")
        .field("speed_unit", &VehicleSettings::speed_unit)
        .field("default_control_scheme", &VehicleSettings::default_control_scheme)
        .field("keyboard_controls", &VehicleSettings::keyboard_controls);
    // SetTarget is bound to set_target_object, so the name used in content differs from the
    // method's. The numeric camera fields have no range, unlike those of the bodies and colliders.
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
    // Damping has no range because late_update accepts zero or less and then moves the camera
    // without smoothing. The SetTarget operation goes through set_target and so makes the camera
    // jump to the new target, while a write to the target field alone leaves placed_ as it was and
    // the camera glides over. A target loaded from a scene still snaps on its first frame, as
    // placed_ starts false.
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
