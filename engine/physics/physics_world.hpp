// The physics world of one engine World, on Bullet: gravity (0, -9.81, 0), one simulation step of
// exactly the fixed step per fixed_step call (no sub-steps), and the trigger and collision events.
// A world service; physics(world) gets or creates it. Deterministic: the same scene and the same
// inputs give the same poses and the same events, frame for frame.
//
// Each fixed step, in this order:
//   1. the scene is taken in: bodies and colliders that were added, removed, switched on or off,
//      re-parented, resized or re-scaled; kinematic bodies, static colliders and triggers moved to
//      their objects' poses; dynamic bodies whose Transform code moved are teleported;
//   2. vehicles read their inputs and set their wheels (engine/physics/vehicle_controller.hpp);
//   3. one Bullet step of dt;
//   4. the poses of dynamic bodies are written back to their objects;
//   5. events are delivered.
//
// Events. The overlapping (collider, collider) pairs of the step are kept as a list sorted by the
// colliders' registration order and compared with the previous step's list:
//   - trigger exits, then trigger enters, then trigger stays, then collision enters, each group in
//     pair order; within a pair the first collider's receivers, then the second's;
//   - a pair overlapping in a step gets a stay in that step, its first step included (after the
//     enter): exactly one stay per fixed step while it overlaps;
//   - a trigger pair needs a trigger and at least one side on a body (dynamic or kinematic); a
//     collision needs two solid colliders and at least one dynamic body. A body with several
//     colliders makes one pair per collider, as each of them is a separate volume;
//   - receivers are the components of the collider's object, then (when different) those of the
//     object holding the collider's body; disabled components receive events too (their object must
//     be active). Nothing is delivered to an inactive or destroyed object;
//   - a collider that is disabled, or whose object is deactivated or destroyed, leaves its pairs:
//     the other side gets one exit, at the next fixed step (or, for a destroyed one, when it is
//     removed at the end of the frame if no step came first); the leaving side gets it too when its
//     object is still active. No stay follows. The other collider passed is always still readable
//     during the call;
//   - tags and names are read by the receivers when the event is delivered;
//   - receivers may destroy, deactivate, re-tag or add objects and colliders during an event: each
//     call checks that its receiver and the other collider are still alive and active first;
//     changes to the scene take effect at the next step;
//   - no fixed steps, so no events, run while the time scale is 0.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collision.hpp"

namespace trackbed::engine::physics {

class Collider;
class RigidBody;
class VehicleController;

namespace detail {
class BulletScene;
}

class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // m/s^2; (0, -9.81, 0) unless changed.
    Vec3 gravity() const;
    void set_gravity(const Vec3& g);

    // The closest solid collider along the ray whose object's layer is in layer_mask (bit per layer;
    // -1 every layer), within max_distance metres. Triggers are hit only when include_triggers is set.
    // direction need not be unit length (a zero direction hits nothing). The scene is taken in first,
    // so a collider added this frame can be hit.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                      int layer_mask = -1, bool include_triggers = false);
    // The same for solid colliders only, skipping what the filter names.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                      int layer_mask, const RayFilter& filter);

    // Fixed steps run so far; and the number of bodies / colliders taking part (tests and benches).
    std::int64_t step_count() const { return steps_; }
    int body_count() const;
    int collider_count() const;

    // System hooks.
    void fixed_step(World& world, float dt) override;
    void after_update(World& world) override;  // places vehicles' wheel objects for drawing

    // Registration, called by the components themselves (awake / on_destroy).
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(VehicleController& vehicle);
    void remove(VehicleController& vehicle);

  private:
    World* world_;
    std::unique_ptr<detail::BulletScene> scene_;
    std::int64_t steps_ = 0;
};

// The world's physics service, created on first use.
PhysicsWorld& physics(World& world);

// The same as physics(world).raycast(...), for game code.
std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  int layer_mask = -1);

}  // namespace trackbed::engine::physics
