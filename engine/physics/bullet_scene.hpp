// Private to engine/physics: the Bullet side of the physics world. Records mirror the components
// (one per RigidBody, Collider and VehicleController, in registration order) and own the Bullet
// objects made for them. Game code never sees this header.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

namespace trackbed::engine {
class World;
class GameObject;
}  // namespace trackbed::engine

namespace trackbed::engine::physics {
class RigidBody;
class VehicleController;
}  // namespace trackbed::engine::physics

namespace trackbed::engine::physics::detail {

inline btVector3 to_bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 to_vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat to_quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform to_bt(const Vec3& p, const Quat& q) {
    return btTransform(to_bt(q), to_bt(p));
}

// What a Bullet collision object stands for (its user index).
enum class ObjectKind : int { None = 0, Body = 1, StaticCollider = 2, TriggerCollider = 3 };

enum class Placement { None, Static, Trigger, Child };

struct BodyRecord;

// The size of a collider's Bullet shape; a change rebuilds the shape.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Box;
    Vec3 dims{0, 0, 0};  // box half extents; sphere (r); capsule (r, total height); all scaled
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderRecord {
    // What sync reads of every collider every step comes first, the poses last: a mission has a few
    // hundred colliders, and three walks over them each step were mostly waiting for memory.
    Collider* collider = nullptr;
    Placement placement = Placement::None;
    bool trigger = false;  // is_trigger when placed
    // Set while this sync found the collider present; its world pose is then chain_pose.
    bool seen = false;
    // Its object was inactive in its hierarchy at the last sync (so it is out of the world).
    bool inactive = false;
    // The bounds last given to the collider are those of `pose` (static and trigger placements) or
    // of `pose` in the body's frame `bounds_frame` (child placements).
    bool bounds_current = false;
    // Its broadphase entry holds bounds widened by Bullet's contact threshold (see DynamicsWorld).
    bool bounds_widened = false;
    bool bounds_queued = false;  // listed in BulletScene::stale_bounds_
    bool chain_valid = false;
    int child_index = -1;
    BodyRecord* body = nullptr;  // Child: the compound's body; Trigger: the body it moves with
    ShapeKey key;
    // What `key` was last made from: the scale_serial (0: never) and the fields.
    std::uint64_t key_serial = 0;
    ColliderShape key_shape = ColliderShape::Box;
    Vec3 key_size{0, 0, 0};
    float key_radius = 0, key_height = 0;
    // What the last world pose was made from: the transform's count of changes, the centre and the set
    // of bodies present (which decides the owner). While they are the same the pose, the scale and the
    // owner are reused.
    std::uint64_t chain_changes = 0;
    std::uint64_t chain_bodies = 0;
    std::uint64_t chain_hierarchy = 0;  // the world's hierarchy_changes() the owner was found at
    Vec3 chain_center{0, 0, 0};
    Vec3 chain_scale{1, 1, 1};
    BodyRecord* chain_owner = nullptr;
    std::uint64_t chain_serial = 0;  // grows each time chain_pose is composed again
    std::uint64_t scale_serial = 0;  // grows each time chain_scale comes out different (or first made)
    // The pose sync last compared with `pose` (chain_serial then; 0: none yet), and the surface values
    // last given to the Bullet object: a pose and values that have not changed need no look.
    std::uint64_t pose_checked = 0;
    float applied_friction = -1, applied_bounciness = -1;
    // Child placements: what the last comparison of its place in the body was made from (the
    // chain_serial, 0: none yet; the body's transform count of changes and centre of mass; the
    // scale_serial and centre).
    std::uint64_t child_checked = 0;
    std::uint64_t child_body_changes = 0;
    Vec3 child_com{0, 0, 0};
    std::uint64_t child_scale = 0;
    Vec3 child_center{0, 0, 0};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger placements
    Ref<Collider> ref;
    std::uint64_t serial = 0;
    btTransform pose = btTransform::getIdentity();  // Static/Trigger: world; Child: in the body's frame
    btTransform chain_pose = btTransform::getIdentity();
    btTransform bounds_frame = btTransform::getIdentity();
};

struct VehicleRecord;

struct BodyRecord {
    RigidBody* body = nullptr;
    std::uint64_t serial = 0;
    bool present = false;
    bool in_world = false;
    bool structure_dirty = true;
    // A body of several colliders (or one placed off its centre of mass) moves a compound of them; a
    // body of one collider there moves that collider's own shape, which Bullet collides directly
    // (most loose pieces: a compound of one child cost each of their contacts a second dispatch).
    std::unique_ptr<btCompoundShape> compound;
    bool single = false;                         // the shape is children.front()'s own (no compound)
    std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid collider
    btCollisionShape* shape() const {
        if (compound) return compound.get();
        return single ? children.front()->shape.get() : placeholder.get();
    }
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderRecord*> children;  // compound child order
    bool has_solid = false;
    // Applied values, compared with the component's fields each step.
    bool kinematic = false;
    float mass = 0;
    Vec3 com{0, 0, 0};
    bool can_sleep = true;
    // Whether this is the first RigidBody of its object, as found at the world's hierarchy_changes()
    // `first_checked`.
    bool first_on_object = false;
    std::uint64_t first_checked = ~std::uint64_t{0};
    // The local pose written after the last step: a different one means code moved the object.
    bool written = false;
    Vec3 written_position{0, 0, 0};
    Quat written_rotation{1, 0, 0, 0};
    bool compound_moved = false;                     // a child's pose changed this sync: refresh the bounds
    btTransform frame = btTransform::getIdentity();  // body_frame() as this sync found it
    btVector3 velocity_before{0, 0, 0};
    // While a speed-limited body's contacts are looked at (DynamicsWorld): whether it touches anything,
    // and the velocity of what it moves least against (its square, the relative speed).
    bool touching = false;
    btScalar least_relative = 0;
    btVector3 reference{0, 0, 0};
    VehicleRecord* vehicle = nullptr;
    // The pose after the last step that left it finite (see BulletScene::recover_non_finite).
    bool has_finite = false;
    btTransform last_finite = btTransform::getIdentity();
    bool non_finite_reported = false;
    bool dynamic() const { return !kinematic; }
};

// Bullet casts rays at boxes with an iterative convex cast whose error grows with the box's size (about
// 3 mm on a 200 m box, 0.3 m on a 2000 m one: a vehicle on a big box ground stood on two wheels and slid
// down gentle slopes). When the ray from..to hit a box collider (a static or trigger object, or `child`
// of a body's compound), this works the hit out exactly: the fraction along the ray and the world normal.
// False when the shape is no box, or the ray starts inside it or misses it.
bool exact_box_hit(const btCollisionObject* object, int child, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal);

// btCollisionWorld::rayTest with boxes done exactly (exact_box_hit): Bullet's cast can miss a large
// box altogether, so boxes that are whole objects never go through it. Everything else (and boxes
// inside a body's compound, refined by the callbacks) goes the usual way.
void exact_ray_test(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback);

// Casts the wheels' rays against solid geometry only: triggers, the vehicle's own body and bodies
// without a solid collider are ignored. Remembers the body under each wheel, so that the tyres grip
// relative to what they stand on (a vehicle carried on a truck) and push it down in return.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject* self) : world_(&world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    void begin(int wheels) {
        next_ = 0;
        ground.assign(static_cast<std::size_t>(wheels), nullptr);
    }
    std::vector<btRigidBody*> ground;  // per wheel: the body hit, or null for static ground / no hit

  private:
    btDynamicsWorld* world_;
    const btCollisionObject* self_;
    int next_ = 0;
};

class RaycastVehicle : public btRaycastVehicle {
  public:
    RaycastVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* caster)
        : btRaycastVehicle(tuning, chassis, caster), caster_(caster) {}
    void updateVehicle(btScalar step) override;
    void updateFriction(btScalar step) override;

  private:
    WheelRaycaster* caster_;
};

struct VehicleRecord {
    VehicleController* controller = nullptr;
    std::uint64_t serial = 0;
    BodyRecord* body = nullptr;  // the chassis while the vehicle is built
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<RaycastVehicle> vehicle;
    // What the vehicle was built from; a change rebuilds it.
    std::vector<Vec3> built_wheels;
    Vec3 built_scale{1, 1, 1};
    float built_radius = 0, built_rest = 0;
    Vec3 built_com{0, 0, 0};
    std::vector<float> spin;                  // radians each wheel has turned, for drawing
    std::vector<Ref<GameObject>> wheel_refs;  // the wheel objects the base rotations belong to
    std::vector<Quat> wheel_base;             // their authored rotation relative to the vehicle
    bool holding = false;
    bool reported_bad_wheels = false;
    // The first RigidBody of the vehicle's object, as found at the world's hierarchy_changes()
    // `own_body_checked`.
    RigidBody* own_body = nullptr;
    std::uint64_t own_body_checked = ~std::uint64_t{0};
    // The chassis' motion over the last step (centre-of-mass displacement / dt). Bullet's velocity
    // after a step already holds the suspension's push against the next step's gravity, so a vehicle
    // standing still reads about 0.2 m/s upwards; readings and the stop rules use this instead.
    btVector3 com_before{0, 0, 0};
    Vec3 motion_velocity{0, 0, 0};
    bool has_motion = false;
};

class BulletScene {
  public:
    explicit BulletScene(World& world);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void add(Collider& c);
    void remove(Collider& c);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    void add(VehicleController& v);
    void remove(VehicleController& v);

    // Takes in the scene's changes (see physics_world.hpp, step 1).
    void sync();
    void step(float dt);
    void place_wheels();
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                      int layer_mask, bool include_triggers, const RayFilter& filter = {});

    Vec3 gravity{0, -9.81f, 0};
    int body_count() const;
    int collider_count() const;
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    // The collider a contact point on this object refers to (child index for a compound).
    ColliderRecord* resolve(const btCollisionObject* object, int index) const;
    static BodyRecord* body_of(const btCollisionObject* object);

  private:
    struct Pair {
        std::uint64_t sa = 0, sb = 0;
        Ref<Collider> a, b;
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
        bool same(const Pair& o) const { return sa == o.sa && sb == o.sb; }
    };
    struct Contact : Pair {
        Vec3 point{0, 0, 0};
        Vec3 normal_on_b{0, 1, 0};  // from b towards a
        Vec3 velocity_a{0, 0, 0}, velocity_b{0, 0, 0};
        float depth = 0;
    };
    // A touching solid pair by its colliders' serials: what the next step's new contacts are told from.
    struct Touch {
        std::uint64_t sa = 0, sb = 0;
        bool operator<(const Touch& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    };

    // The parts of sync, in its order: bodies that appear or go away, the colliders' walk, vehicles
    // built or dropped, static and trigger objects' poses, compound children's places.
    void take_in_bodies();
    void take_in_colliders();
    void take_in_vehicles();
    void place_static_objects();
    void place_body_children();
    void sync_collider(ColliderRecord& r);
    void detach(ColliderRecord& r);
    void rebuild_shape(ColliderRecord& r);
    void rebuild_body(BodyRecord& b);
    void remove_body_from_world(BodyRecord& b);
    void apply_body_properties(BodyRecord& b);
    enum class TriggerEvent { Enter, Stay, Exit };
    void deliver_trigger(TriggerEvent event, const Ref<Collider>& self, const Ref<Collider>& other);
    void build_vehicle(VehicleRecord& v, BodyRecord& body);
    void drop_vehicle(VehicleRecord& v);
    void prepare_vehicle(VehicleRecord& v, float dt);
    void finish_vehicle(VehicleRecord& v, float dt);
    void write_back();
    void recover_non_finite();
    // The step's overlapping trigger pairs and touching solid pairs (sorted), and of the latter those
    // that did not touch after the last step, with what a collision enter reports.
    void collect(std::vector<Pair>& triggers, std::vector<Touch>& touching,
                 std::vector<Contact>& new_contacts);
    void deliver(const std::vector<Pair>& triggers, std::vector<Touch>&& touching,
                 const std::vector<Contact>& new_contacts);
    BodyRecord* owner_body(const Collider& c) const;
    RigidBody* own_body(VehicleRecord& v) const;
    btTransform collider_world_pose(const Collider& c) const;
    // One walk up the collider's chain of parents: whether it is active in its hierarchy and, when it
    // is, its owner body and world scale; its world pose is then the record's chain_pose (the same
    // numbers as the Transform's own reads).
    struct ChainView {
        bool active = false;
        BodyRecord* owner = nullptr;
        Vec3 scale{1, 1, 1};
    };
    ChainView view_chain(ColliderRecord& r);
    btTransform body_frame(const BodyRecord& b) const;
    void update_bounds();
    // Marks the collider's bounds out of date; static and trigger ones are listed for update_bounds.
    void stale_bounds(ColliderRecord& r);
    // Every compound child of a body in the world is in the body's children list (checked in debug).
    bool child_records_listed() const;

    World* world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<VehicleRecord>> vehicles_;
    std::uint64_t serial_ = 0;
    std::vector<Pair> triggers_;  // overlapping trigger pairs after the last step, sorted
    // Touching solid pairs after the last step, sorted. A heap at rest touches in hundreds of pairs each
    // step, and handles to both colliders of each (reference counts, copied twice) had cost more than
    // finding them: only a new pair's contact is made in full.
    std::vector<Touch> contacts_;
    // During sync: the static and trigger colliders whose pose or surface values need a look, in the
    // colliders' order.
    std::vector<ColliderRecord*> pose_work_;
    // Colliders given a new pose since the last update_bounds (static and trigger ones are only
    // looked at from here).
    std::vector<ColliderRecord*> stale_bounds_;
    // During sync: the objects whose body takes part (the first RigidBody of each).
    std::unordered_map<const GameObject*, BodyRecord*> present_bodies_;
    std::uint64_t bodies_version_ = 1;                 // grows when the set of present bodies changes
    std::uint64_t present_version_ = 0;                // the bodies_version_ present_bodies_ was made at
    std::uint64_t seen_activity_ = ~std::uint64_t{0};  // the world's activity_changes() at the last sync
};

}  // namespace trackbed::engine::physics::detail
