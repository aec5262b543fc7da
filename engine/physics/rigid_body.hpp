// A simulated body: dynamic (moved by gravity, forces and contacts; its pose is written back to the
// object after each fixed step) or kinematic (moved only by code: the physics world takes the object's
// pose before each step and pushes dynamic bodies out of the way). The solid colliders on this object
// and on descendants without a body of their own form its shape.
//
// Fields may be changed at any time; the physics world applies them before the next step. Turning
// is_kinematic on stops the body where it is (velocity cleared); turning it off again starts it from
// rest. A body added at run time to an object with colliders takes them over from the static world.
// Moving a dynamic body's Transform from code teleports it (its velocity is kept).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace trackbed::engine::physics {

namespace detail {
struct BodyRecord;
class BulletScene;
}  // namespace detail

class RigidBody : public Component {
  public:
    float mass = 1.0f;  // kg, > 0 (values <= 0 are taken as 1 with an error line)
    bool is_kinematic = false;
    bool use_gravity = true;
    float drag = 0.0f;           // 1/s: velocity falls by exp(-drag * t) with nothing else acting
    float angular_drag = 0.05f;  // 1/s, the same for the angular velocity
    // Centre of mass in the object's local frame (metres, unscaled). Vehicles lower it so that they
    // do not tip; a VehicleController sets it on its own body.
    Vec3 center_of_mass{0, 0, 0};
    // Constraints, in world axes: a frozen axis keeps its velocity at 0.
    bool freeze_position_x = false, freeze_position_y = false, freeze_position_z = false;
    bool freeze_rotation_x = false, freeze_rotation_y = false, freeze_rotation_z = false;
    // A body that has rested for a while sleeps (costs nothing, reports no stays of its own) until
    // something touches it or code moves it.
    bool can_sleep = true;
    // m/s; above 0 the body never leaves a physics step faster than this relative to what it touches
    // (the ground, a bed it rides on, the part pushing it), nor, touching nothing, faster than this at
    // all. Small loose pieces take it: a working part that turns into them is moved, not driven, and
    // would otherwise fling them off at any speed. 0: no limit.
    float max_speed = 0.0f;

    // Metres per second, world space.
    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    // Radians per second, world space.
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);
    // Length of velocity(), m/s.
    float speed() const;

    // Newtons at the centre of mass, applied during the next fixed step only.
    void add_force(const Vec3& force);
    // Newtons at a world point (also turns the body).
    void add_force_at_position(const Vec3& force, const Vec3& world_point);
    // Newton-metres, world space, during the next fixed step only.
    void add_torque(const Vec3& torque);
    // Newton-seconds at the centre of mass: changes the velocity at once by impulse / mass.
    void add_impulse(const Vec3& impulse);

    // The same as writing is_kinematic, and the velocity is cleared at once; the body changes over
    // before the next step.
    void set_kinematic(bool kinematic);
    bool is_sleeping() const;
    void wake_up();
    void sleep();

    // World position of the centre of mass.
    Vec3 world_center_of_mass() const;

    void awake() override;
    void on_destroy() override;

  private:
    friend class detail::BulletScene;
    detail::BodyRecord* record_ = nullptr;  // set while the body takes part in the physics world
    // Values kept while the body is not (yet) in the physics world.
    Vec3 velocity_{0, 0, 0};
    Vec3 angular_velocity_{0, 0, 0};
    Vec3 pending_force_{0, 0, 0};
    Vec3 pending_torque_{0, 0, 0};
    Vec3 pending_impulse_{0, 0, 0};
    bool sleep_requested_ = false;
};

}  // namespace trackbed::engine::physics
