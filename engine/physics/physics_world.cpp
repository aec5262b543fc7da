// PhysicsWorld: the world service that owns the Bullet scene and runs it in the frame's fixed steps.
#include "engine/physics/physics_world.hpp"

#include "engine/physics/bullet_scene.hpp"

namespace trackbed::engine::physics {

// Gives a World its physics service by forwarding registration, queries and stepping to the Bullet
// scene it owns. Components reach it through physics(), which creates it on first use, and
// register themselves; fixed_step then advances the scene, and after_update places the wheels once
// per-frame updates are done.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), scene_(std::make_unique<detail::BulletScene>(world)) {}

// Defined here because unique_ptr needs the complete BulletScene to delete it, and the header only
// forward-declares that class.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return scene_->gravity;
}

void PhysicsWorld::set_gravity(const Vec3& g) {
    scene_->gravity = g;
    // Bullet keeps its own gravity, so both copies must change together; gravity() reads the
    // scene's.
    scene_->dynamics().setGravity(detail::to_bt(g));
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                                int layer_mask, bool include_triggers) {
    return scene_->raycast(origin, direction, max_distance, layer_mask, include_triggers);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                                int layer_mask, const RayFilter& filter) {
    // The false excludes triggers, whatever the filter says.
    return scene_->raycast(origin, direction, max_distance, layer_mask, false, filter);
}

int PhysicsWorld::body_count() const {
    return scene_->body_count();
}
int PhysicsWorld::collider_count() const {
    return scene_->collider_count();
}

void PhysicsWorld::fixed_step(World&, float dt) {
    // Counted before stepping, so code called during the step already sees this step in
    // step_count().
    ++steps_;
    scene_->step(dt);
}

void PhysicsWorld::after_update(World&) {
    scene_->place_wheels();
}

void PhysicsWorld::add(Collider& c) {
    scene_->add(c);
}
void PhysicsWorld::remove(Collider& c) {
    scene_->remove(c);
}
void PhysicsWorld::add(RigidBody& b) {
    scene_->add(b);
}
void PhysicsWorld::remove(RigidBody& b) {
    scene_->remove(b);
}
void PhysicsWorld::add(VehicleController& v) {
    scene_->add(v);
}
void PhysicsWorld::remove(VehicleController& v) {
    scene_->remove(v);
}

PhysicsWorld& physics(World& world) {
    if (PhysicsWorld* p = world.find_service<PhysicsWorld>()) return *p;
    // The world takes ownership, and later calls find this same instance.
    return world.provide(std::make_unique<PhysicsWorld>(world));
}

std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  int layer_mask) {
    // Four arguments select the overload with include_triggers defaulting to false, so triggers
    // are not hit.
    return physics(engine::world()).raycast(origin, direction, max_distance, layer_mask);
}

}  // namespace trackbed::engine::physics
