// RigidBody: values kept on the component until the body is in the physics world, then read from
// and written to the Bullet body directly so that a change is seen at once.
#include "engine/physics/rigid_body.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/bullet_scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace trackbed::engine::physics {

namespace {
// Null when there is no record, no Bullet body yet, or the body is outside the world; the getters
// then fall back on the stored values. The record keeps ownership of the pointer.
btRigidBody* live_body(detail::BodyRecord* r) {
    return r && r->rb && r->in_world ? r->rb.get() : nullptr;
}
}  // namespace

Vec3 RigidBody::velocity() const {
    if (btRigidBody* rb = live_body(record_)) return detail::to_vec(rb->getLinearVelocity());
    return velocity_;
}

void RigidBody::set_velocity(const Vec3& v) {
    velocity_ = v;
    if (record_ && record_->rb) {
        record_->rb->setLinearVelocity(detail::to_bt(v));
        // Bullet does not integrate a sleeping body, so without waking it the new velocity would
        // have no effect.
        record_->rb->activate(true);
    }
}

Vec3 RigidBody::angular_velocity() const {
    if (btRigidBody* rb = live_body(record_)) return detail::to_vec(rb->getAngularVelocity());
    return angular_velocity_;
}

void RigidBody::set_angular_velocity(const Vec3& w) {
    angular_velocity_ = w;
    if (record_ && record_->rb) {
        record_->rb->setAngularVelocity(detail::to_bt(w));
        record_->rb->activate(true);
    }
}

float RigidBody::speed() const {
    return glm::length(velocity());
}

void RigidBody::add_force(const Vec3& force) {
    pending_force_ += force;
}

void RigidBody::add_force_at_position(const Vec3& force, const Vec3& world_point) {
    pending_force_ += force;
    // Lever arm cross force: 10 N along +z at a point 2 m along +x from the centre adds a torque
    // of (0, -20, 0) N·m.
    pending_torque_ += glm::cross(world_point - world_center_of_mass(), force);
}

void RigidBody::add_torque(const Vec3& torque) {
    pending_torque_ += torque;
}

void RigidBody::add_impulse(const Vec3& impulse) {
    // A body that is kinematic or not in the world takes no impulse here; it accumulates in
    // pending_impulse_ instead.
    if (btRigidBody* rb = live_body(record_); rb && !record_->kinematic) {
        rb->applyCentralImpulse(detail::to_bt(impulse));
        rb->activate(true);
        return;
    }
    pending_impulse_ += impulse;
}

void RigidBody::set_kinematic(bool kinematic) {
    is_kinematic = kinematic;
    // Runs for both directions of the switch, so neither the stored velocities nor the Bullet
    // body's carry over.
    set_velocity(Vec3(0));
    set_angular_velocity(Vec3(0));
}

bool RigidBody::is_sleeping() const {
    btRigidBody* rb = live_body(record_);
    // A body merely about to deactivate still counts as awake, as does one outside the world.
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wake_up() {
    // Cancels a sleep() request still pending, which could otherwise undo the wake-up.
    sleep_requested_ = false;
    if (record_ && record_->rb) record_->rb->activate(true);
}

void RigidBody::sleep() {
    // Only records the request; the Bullet body's activation state is not touched here.
    sleep_requested_ = true;
}

Vec3 RigidBody::world_center_of_mass() const {
    if (btRigidBody* rb = live_body(record_)) return detail::to_vec(rb->getCenterOfMassPosition());
    const Transform& t = game_object().transform();
    // The offset is rotated but not scaled, since center_of_mass is in unscaled metres.
    return t.position() + t.rotation() * center_of_mass;
}

void RigidBody::awake() {
    physics(world()).add(*this);
}

void RigidBody::on_destroy() {
    // The lookup may find no physics world, in which case there is nothing to leave.
    if (PhysicsWorld* p = world().find_service<PhysicsWorld>()) p->remove(*this);
}

}  // namespace trackbed::engine::physics
