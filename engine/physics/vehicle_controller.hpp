// A drivable vehicle: a raycast-wheel vehicle on the RigidBody of its own object (added when missing).
// Every value is tunable per vehicle in content, so a heavy dump truck and a light forklift differ by
// their numbers alone (see the tuning notes below).
//
// Driver inputs each fixed step, first source that applies:
//   1. set_inputs(...) from code (the autopilot): overrides everything until clear_inputs();
//   2. otherwise the on-screen drive controls and the keyboard/gamepad, combined:
//      throttle = race button, W / Up, or "Vertical" > 0;   brake = brake button, S / Down, "Vertical" < 0;
//      steer by control_scheme: 0 or 1 the left/right buttons, 2 the steering wheel, 3 the "Tilt" axis;
//      the keyboard and gamepad ("Horizontal") steer in every scheme (the larger magnitude wins);
//      nitro = nitro button or F; handbrake = Space. Without an Input service only the on-screen
//      controls are read.
// Braking while (nearly) stopped reverses, up to reverse_speed_kmh; throttle while rolling backwards
// brakes first. With no input the vehicle coasts to a stop and then holds still, on a gentle slope too.
//
// The wheels stand on static ground and on bodies at least a twentieth of the vehicle's mass (a machine
// carried on a truck); lighter loose pieces (stones, crates) are rolled over and meet only the body.
//
// Switched off (switched_on false, or the component disabled): the vehicle ignores its driver and
// holds still: full brakes, no engine force, the wheels straight. Its suspension keeps working.
//
// Tuning notes (see the report in the commit for tested values):
//   heavy dump truck: mass 12000, engine_force 60000, brake_force 90000, top_speed_kmh 45,
//     wheel_radius 0.6, suspension_stiffness 35, suspension_damping 0.5, friction 1.1,
//     max_steer_angle 30, center_of_mass (0, -0.6, 0);
//   light forklift: mass 2500, engine_force 9000, brake_force 15000, top_speed_kmh 20,
//     wheel_radius 0.3, suspension_stiffness 60, suspension_damping 0.6, friction 1.3,
//     max_steer_angle 45, rear_steer true, center_of_mass (0, -0.4, 0).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/drive_controls.hpp"

namespace trackbed::engine::physics {

class RigidBody;

namespace detail {
struct VehicleRecord;
class BulletScene;
}  // namespace detail

class VehicleController : public Component {
  public:
    // ---- tuning (content) ----
    float mass = 1500.0f;             // kg, set on the vehicle's RigidBody
    float engine_force = 6000.0f;     // N, total over the driven wheels at full throttle
    float brake_force = 9000.0f;      // N, total over all wheels at full brake
    float top_speed_kmh = 80.0f;      // no engine force beyond this (forwards)
    float reverse_speed_kmh = 15.0f;  // no engine force beyond this (backwards)
    float nitro_multiplier = 1.5f;    // engine force and top speed while nitro is held
    float idle_brake = 0.05f;         // fraction of brake_force applied with no input (rolling resistance)
    // Wheel hard points in the vehicle's local frame (metres, top of the suspension); at least 4.
    // Wheels in front of the average z are front wheels.
    std::vector<Vec3> wheel_positions{
        {-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
    // Optional objects drawn as the wheels, one per entry of wheel_positions (null: none); each
    // frame they get the wheel's world pose (spin and steering on top of their authored rotation).
    std::vector<Ref<GameObject>> wheel_objects;
    float wheel_radius = 0.4f;             // metres
    float suspension_rest_length = 0.35f;  // metres from the hard point, unloaded
    // Spring rate per kilogram of vehicle (N/m/kg): the ride height does not depend on the mass.
    // The static sag is 9.81 / (wheels * stiffness) metres; 20 soft .. 80 stiff.
    float suspension_stiffness = 40.0f;
    float suspension_damping = 0.5f;   // fraction of critical damping, 0.2 bouncy .. 1 dead
    float friction = 1.2f;             // tyre grip (about the friction coefficient), 0.8 .. 2
    float roll_influence = 0.1f;       // 0 no body roll from cornering .. 1 full (tips easily)
    float max_steer_angle = 35.0f;     // degrees, at low speed
    float high_speed_steer = 0.4f;     // fraction of max_steer_angle left at top speed
    float steer_speed = 150.0f;        // degrees per second the wheels turn towards the input
    bool rear_steer = false;           // the rear wheels steer (forklift)
    bool front_drive = true;           // the front wheels are driven
    bool rear_drive = true;            // the rear wheels are driven
    Vec3 center_of_mass{0, -0.5f, 0};  // local, metres: lower it so that the vehicle does not tip

    // ---- state (content and code) ----
    bool switched_on = true;
    int control_scheme = 0;  // 0 none chosen (= buttons), 1 buttons, 2 steering wheel, 3 tilt

    // ---- input sources (content) ----
    Ref<ui::DriveButton> race_button;
    Ref<ui::DriveButton> brake_button;
    Ref<ui::DriveButton> left_button;
    Ref<ui::DriveButton> right_button;
    Ref<ui::DriveButton> nitro_button;
    Ref<ui::SteeringWheel> steering_wheel;

    // ---- operations ----
    void set_switched_on(bool on);  // "SetSwitchedOn"
    bool is_switched_on() const { return switched_on; }
    void set_control_scheme(int scheme);  // "SetControlScheme"
    // Direct control: throttle, brake 0..1, steer -1 (left) .. 1 (right); overrides the other sources
    // until clear_inputs().
    void set_inputs(float throttle, float brake, float steer, bool nitro = false, bool handbrake = false);
    void clear_inputs();
    bool has_direct_inputs() const { return direct_.has_value(); }

    // ---- readings ----
    // Speed along the vehicle's forward axis, km/h; negative while rolling backwards.
    float forward_speed_kmh() const;
    // Magnitude of the vehicle's speed in km/h (never negative).
    float speed_kmh() const;
    // The controller's "current speed" as the game reads it: the same as speed_kmh().
    float speed() const { return speed_kmh(); }
    bool reversing() const { return reversing_; }  // the engine is driving backwards
    int wheels_on_ground() const;
    // The inputs used in the last fixed step (after the switch and the sources were applied).
    float throttle_input() const { return last_throttle_; }
    float brake_input() const { return last_brake_; }
    float steer_input() const { return last_steer_; }
    bool nitro_input() const { return last_nitro_; }
    // Degrees the steered wheels point, + to the right.
    float steer_angle() const { return steer_angle_; }
    RigidBody* body() const;

    void awake() override;
    void on_destroy() override;

  private:
    friend class PhysicsWorld;
    friend class detail::BulletScene;
    struct Inputs {
        float throttle = 0, brake = 0, steer = 0;
        bool nitro = false, handbrake = false;
    };
    Inputs gather_inputs() const;

    std::optional<Inputs> direct_;
    detail::VehicleRecord* record_ = nullptr;
    bool reversing_ = false;
    float steer_angle_ = 0.0f;
    float last_throttle_ = 0, last_brake_ = 0, last_steer_ = 0;
    bool last_nitro_ = false;
};

}  // namespace trackbed::engine::physics
