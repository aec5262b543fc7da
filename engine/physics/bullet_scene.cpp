// The Bullet side of the physics world: records for bodies and colliders, taking the scene in before
// each step, writing poses back after it, and turning the step's contacts into ordered events.
//
// [SECTION] helpers        [SECTION] pair filter    [SECTION] registration   [SECTION] taking the scene in
// [SECTION] bodies         [SECTION] stepping       [SECTION] events         [SECTION] queries
#include "engine/physics/bullet_scene.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"

namespace trackbed::engine::physics::detail {

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers
// ---------------------------------------------------------------------------------------------
namespace {

// Solid pairs closer than this count as touching: resting contacts hover around zero distance, and a
// small allowance keeps a resting box from "entering" again every few steps.
constexpr float kContactSlop = 0.01f;
constexpr float kMinDimension = 0.001f;

bool near(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int i = 0; i < 3; ++i)
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > eps * eps) return false;
    return true;
}

ObjectKind kind_of(const btCollisionObject* o) {
    return static_cast<ObjectKind>(o->getUserIndex());
}

ShapeKey make_key(const Collider& c, const Vec3& lossy_scale) {
    const Vec3 s = glm::abs(lossy_scale);
    ShapeKey k;
    k.shape = c.shape;
    switch (c.shape) {
        case ColliderShape::Box:
            k.dims = glm::max(glm::abs(c.size) * s * 0.5f, Vec3(kMinDimension));
            break;
        case ColliderShape::Sphere:
            k.dims = {std::max(std::abs(c.radius) * std::max({s.x, s.y, s.z}), kMinDimension), 0, 0};
            break;
        case ColliderShape::Capsule:
            k.dims = {std::max(std::abs(c.radius) * std::max(s.x, s.z), kMinDimension),
                      std::max(std::abs(c.height) * s.y, kMinDimension), 0};
            break;
        case ColliderShape::Plane:
            break;
    }
    return k;
}

// Linear and angular drag in 1/s, as Bullet's per-second damping fraction.
btScalar damping_of(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] pair filter
// ---------------------------------------------------------------------------------------------
namespace {

struct Side {
    bool trigger = false;
    BodyRecord* body = nullptr;
    bool usable = false;
};

Side side_of(const btCollisionObject* o) {
    switch (kind_of(o)) {
        case ObjectKind::Body: {
            auto* b = static_cast<BodyRecord*>(o->getUserPointer());
            return {false, b, b->has_solid};
        }
        case ObjectKind::StaticCollider:
            return {false, nullptr, true};
        case ObjectKind::TriggerCollider: {
            auto* r = static_cast<ColliderRecord*>(o->getUserPointer());
            return {true, r->body, true};
        }
        case ObjectKind::None:
            break;
    }
    return {};
}

// Which pairs Bullet should look at: a trigger with anything that has a body on one side; two solids
// when at least one of them is dynamic. Never a body with its own triggers.
bool pair_allowed(const btCollisionObject* a, const btCollisionObject* b) {
    const Side sa = side_of(a), sb = side_of(b);
    if (!sa.usable || !sb.usable) return false;
    if (sa.body && sa.body == sb.body) return false;
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    return (sa.body && sa.body->dynamic()) || (sb.body && sb.body->dynamic());
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return pair_allowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Bullet refreshes the bounds of every awake object before each step. Static and trigger objects are
// given theirs by sync whenever their pose changes, so here they are left alone: their broadphase
// entries age into the fixed set, and the moving set the bodies are collided against each step holds
// the bodies and whatever moved lately (a mission's few hundred static colliders had been kept in it,
// refiled every step). Recomputing their shapes' bounds each step had been a tenth of a mission's time.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Every way in and out of the object list, so that order_ knows when to be made again.
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        order_stale_ = true;
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    }
    void removeCollisionObject(btCollisionObject* o) override {
        order_stale_ = true;
        btDiscreteDynamicsWorld::removeCollisionObject(o);
    }
    void addRigidBody(btRigidBody* b) override {
        order_stale_ = true;
        btDiscreteDynamicsWorld::addRigidBody(b);
    }
    void addRigidBody(btRigidBody* b, int group, int mask) override {
        order_stale_ = true;
        btDiscreteDynamicsWorld::addRigidBody(b, group, mask);
    }
    void removeRigidBody(btRigidBody* b) override {
        order_stale_ = true;
        btDiscreteDynamicsWorld::removeRigidBody(b);
    }

    void updateAabbs() override {
        if (order_stale_ || static_cast<int>(order_.size()) != m_collisionObjects.size()) make_order();
        for (Entry& e : order_) {
            if (!e.record) {
                if (m_forceUpdateAllAabbs || e.object->isActive()) updateSingleAabb(e.object);
                continue;
            }
            // Static and trigger objects are made active (triggers never sleep) and nothing changes that.
            assert(e.object->isActive() && "updateAabbs: a static or trigger object was put to sleep");
            // A new object's entry has its bare bounds until Bullet's first refresh widens them by the
            // contact threshold; that one refresh is done in full.
            if (!e.widened) {
                updateSingleAabb(e.object);
                e.record->bounds_widened = e.widened = true;
            }
        }
    }

  private:
    static BodyRecord* limited(const btCollisionObject* o) {
        if (kind_of(o) != ObjectKind::Body || o->isStaticOrKinematicObject() || !o->isActive())
            return nullptr;
        auto* b = static_cast<BodyRecord*>(o->getUserPointer());
        return b->body->max_speed > 0.0f ? b : nullptr;
    }
    // The velocity of `other` at `point`: what a piece touching it there moves against.
    static btVector3 velocity_at(const btCollisionObject* other, const btVector3& point) {
        const btRigidBody* rb = btRigidBody::upcast(other);
        if (!rb || rb->getInvMass() == 0) return btVector3(0, 0, 0);
        return rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition());
    }
    static void consider(BodyRecord& piece, const btCollisionObject* other, const btVector3& point) {
        const btVector3 reference = velocity_at(other, point);
        const btScalar relative = (piece.rb->getLinearVelocity() - reference).length2();
        if (!piece.touching || relative < piece.least_relative) {
            piece.touching = true;
            piece.least_relative = relative;
            piece.reference = reference;
        }
    }
    static bool is_piece(const btCollisionObject* o) {
        return kind_of(o) == ObjectKind::Body && !o->isStaticOrKinematicObject() &&
               static_cast<const BodyRecord*>(o->getUserPointer())->body->max_speed > 0.0f;
    }

  public:
    // After each step, every body with a speed limit (RigidBody::max_speed) is held to it relative to
    // what it touches (the ground, a bed it rides on, the tray carrying it), or as it is when it
    // touches nothing: a part moved by code into a piece, or a piece squeezed out from under a load,
    // can be given any speed. Relative, because a load riding a truck faster than the limit must keep
    // the truck's speed: held to it absolutely, every stone was slowed each step and dragged on the bed.
    void hold_to_speed_limits() {
        btDispatcher* d = getDispatcher();
        held_.clear();
        links_.clear();
        for (int i = 0; i < d->getNumManifolds(); ++i) {
            const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            const btVector3 point = m->getContactPoint(0).getPositionWorldOnB();
            for (auto [piece, other] : {std::pair{limited(a), b}, std::pair{limited(b), a}}) {
                if (!piece || !other->hasContactResponse()) continue;
                if (is_piece(other) && other->isActive()) {
                    // Moving pieces are no measure for each other (a heap flung off together would
                    // let every one of them go): a piece touching only pieces moves against what
                    // they lie on.
                    links_.push_back({piece, static_cast<BodyRecord*>(other->getUserPointer())});
                    continue;
                }
                if (!piece->touching) held_.push_back(piece);
                consider(*piece, other, point);
            }
        }
        // Through up to three pieces lying on each other (a load in layers).
        for (int pass = 0; pass < 3; ++pass)
            for (auto [piece, other] : links_)
                if (!piece->touching && other->touching) {
                    piece->touching = true;
                    piece->reference = other->reference;
                    held_.push_back(piece);
                }
        // Every piece: one touching nothing is held to its limit as it is.
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            BodyRecord* b = limited(m_nonStaticRigidBodies[i]);
            if (!b) continue;
            const btVector3 reference = b->touching ? b->reference : btVector3(0, 0, 0);
            b->touching = false;
            const btScalar limit = b->body->max_speed;
            const btVector3 relative = b->rb->getLinearVelocity() - reference;
            const btScalar speed = relative.length();
            if (speed > limit) b->rb->setLinearVelocity(reference + relative * (limit / speed));
        }
    }

  private:
    std::vector<BodyRecord*> held_;
    std::vector<std::pair<BodyRecord*, BodyRecord*>> links_;  // a piece and another it touches

    // The object list as updateAabbs needs it, in its order: a mission's few hundred static objects
    // are passed over, and reading each Bullet object for that was most of the walk.
    struct Entry {
        btCollisionObject* object;
        ColliderRecord* record;  // static and trigger objects; null for bodies
        bool widened;            // the record's bounds_widened
    };
    void make_order() {
        order_.clear();
        order_.reserve(static_cast<std::size_t>(m_collisionObjects.size()));
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            const auto kind = static_cast<ObjectKind>(o->getUserIndex());
            auto* record = (kind == ObjectKind::StaticCollider || kind == ObjectKind::TriggerCollider)
                               ? static_cast<ColliderRecord*>(o->getUserPointer())
                               : nullptr;
            order_.push_back({o, record, record && record->bounds_widened});
        }
        order_stale_ = false;
    }
    std::vector<Entry> order_;
    bool order_stale_ = true;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] registration
// ---------------------------------------------------------------------------------------------
BulletScene::BulletScene(World& world) : world_(&world) {
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (4.4 MB, all of it
    // written when the pools are laid out). A mission keeps far fewer alive at once; past the pool's
    // end Bullet allocates each one on its own, with the same results.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // The moving set is collided with itself and the fixed set once a step, tree against tree, instead
    // of each moved entry alone as it moves: a heap of stones moves hundreds of entries a step.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>();
    dynamics_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    dynamics_->setGravity(to_bt(gravity));
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static and trigger objects are refreshed by hand when their objects move.
    dynamics_->setForceUpdateAllAabbs(false);
    // The same scene must give the same results: no randomised solver order.
    dynamics_->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    // Six passes of the contact solver instead of Bullet's ten: vehicles, loads and stacked stones
    // behave the same (the mission tests and replays pass alike), and the solver was a fifth of a step.
    // Fewer let a machine on the transporter's deck rock onto two wheels.
    dynamics_->getSolverInfo().m_numIterations = 6;
}

BulletScene::~BulletScene() {
    for (auto& v : vehicles_) {
        drop_vehicle(*v);
        v->controller->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->in_world) remove_body_from_world(*b);
        b->body->record_ = nullptr;
    }
    for (auto& c : colliders_)
        if (c->object) dynamics_->removeCollisionObject(c->object.get());
}

void BulletScene::add(Collider& c) {
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    r->ref = Ref<Collider>(&c);
    r->serial = ++serial_;
    colliders_.push_back(std::move(r));
}

void BulletScene::remove(Collider& c) {
    auto it =
        std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& r) { return r->collider == &c; });
    if (it == colliders_.end()) return;
    const std::uint64_t serial = (*it)->serial;
    // Its pairs end now, while it can still be read: the other side gets its exit (a destroyed
    // object receives nothing).
    std::vector<Pair> ending;
    std::erase_if(triggers_, [&](const Pair& p) {
        if (p.sa != serial && p.sb != serial) return false;
        ending.push_back(p);
        return true;
    });
    std::erase_if(contacts_, [&](const Touch& p) { return p.sa == serial || p.sb == serial; });
    detach(**it);
    std::erase(stale_bounds_, it->get());
    colliders_.erase(it);
    for (const Pair& p : ending) {
        deliver_trigger(TriggerEvent::Exit, p.a, p.b);
        deliver_trigger(TriggerEvent::Exit, p.b, p.a);
    }
}

void BulletScene::add(RigidBody& b) {
    auto r = std::make_unique<BodyRecord>();
    r->body = &b;
    r->serial = ++serial_;
    b.record_ = r.get();
    bodies_.push_back(std::move(r));
}

void BulletScene::remove(RigidBody& b) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& r) { return r->body == &b; });
    if (it == bodies_.end()) return;
    BodyRecord& rec = **it;
    for (auto& v : vehicles_)
        if (v->body == &rec) drop_vehicle(*v);
    if (rec.in_world) remove_body_from_world(rec);
    ++bodies_version_;  // colliders that found this body as their owner look again
    // Its colliders fall back to the static world (or another body) at the next step.
    for (auto& c : colliders_)
        if (c->body == &rec) detach(*c);
    b.record_ = nullptr;
    bodies_.erase(it);
}

void BulletScene::add(VehicleController& v) {
    auto r = std::make_unique<VehicleRecord>();
    r->controller = &v;
    r->serial = ++serial_;
    v.record_ = r.get();
    vehicles_.push_back(std::move(r));
}

void BulletScene::remove(VehicleController& v) {
    auto it =
        std::find_if(vehicles_.begin(), vehicles_.end(), [&](const auto& r) { return r->controller == &v; });
    if (it == vehicles_.end()) return;
    drop_vehicle(**it);
    v.record_ = nullptr;
    vehicles_.erase(it);
}

int BulletScene::body_count() const {
    return static_cast<int>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->in_world; }));
}

int BulletScene::collider_count() const {
    return static_cast<int>(std::count_if(colliders_.begin(), colliders_.end(),
                                          [](const auto& c) { return c->placement != Placement::None; }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] taking the scene in
// ---------------------------------------------------------------------------------------------
RigidBody* BulletScene::own_body(VehicleRecord& v) const {
    if (const std::uint64_t now = world_->hierarchy_changes(); v.own_body_checked != now) {
        v.own_body_checked = now;
        v.own_body = v.controller->game_object().get_component<RigidBody>();
    }
    return v.own_body;
}

BodyRecord* BulletScene::owner_body(const Collider& c) const {
    for (const Transform* t = &c.game_object().transform(); t; t = t->parent())
        if (RigidBody* rb = t->game_object().get_component<RigidBody>();
            rb && rb->record_ && rb->record_->present)
            return rb->record_;
    return nullptr;
}

btTransform BulletScene::collider_world_pose(const Collider& c) const {
    const Transform& t = c.game_object().transform();
    return to_bt(t.transform_point(c.center), t.rotation());
}

BulletScene::ChainView BulletScene::view_chain(ColliderRecord& r) {
    // Sync reads every collider every step (a mission scene spent most of its physics time there):
    // the pose, scale and owner are only found again when the transform counts a change.
    const Collider& c = *r.collider;
    const Transform& own = c.game_object().transform();
    ChainView v;
    if (!c.game_object().active_in_hierarchy()) return v;
    v.active = true;
    const bool same = r.chain_valid && r.chain_changes == own.world_changes() &&
                      r.chain_bodies == bodies_version_ && r.chain_center == c.center;
    if (!same) {
        // The owner depends on the parents and the bodies present only: a moving part keeps it.
        const std::uint64_t hierarchy = world_->hierarchy_changes();
        if (!r.chain_valid || r.chain_bodies != bodies_version_ || r.chain_hierarchy != hierarchy) {
            r.chain_owner = nullptr;
            for (const Transform* t = &own; t && !r.chain_owner; t = t->parent())
                if (auto it = present_bodies_.find(&t->game_object()); it != present_bodies_.end())
                    r.chain_owner = it->second;
            r.chain_hierarchy = hierarchy;
        }
        // The transform keeps its world matrix and rotation between reads (composed from the root in
        // the same order as here), so the colliders of one vehicle share their parents' work.
        if (const Vec3 scale = own.lossy_scale(); !r.chain_valid || scale != r.chain_scale) {
            r.chain_scale = scale;
            ++r.scale_serial;
        }
        r.chain_pose = to_bt(Vec3(own.local_to_world() * Vec4(c.center, 1.0f)), own.rotation());
        r.chain_changes = own.world_changes();
        r.chain_bodies = bodies_version_;
        r.chain_center = c.center;
        r.chain_valid = true;
        ++r.chain_serial;
    }
    v.owner = r.chain_owner;
    v.scale = r.chain_scale;
    return v;
}

btTransform BulletScene::body_frame(const BodyRecord& b) const {
    const Transform& t = b.body->game_object().transform();
    const Quat rot = t.rotation();
    return to_bt(t.position() + rot * b.body->center_of_mass, rot);
}

void BulletScene::sync() {
    take_in_bodies();
    take_in_colliders();
    for (auto& bp : bodies_)
        if (bp->present && (bp->structure_dirty || !bp->in_world)) rebuild_body(*bp);
    take_in_vehicles();
    // Poses: static and trigger objects follow their objects; compound children follow theirs.
    for (auto& bp : bodies_)
        if (bp->in_world) bp->frame = body_frame(*bp);
    place_static_objects();
    assert(child_records_listed() && "sync: a collider placed in a body is missing from its compound's list");
    place_body_children();
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.in_world) continue;
        if (b.compound_moved) {
            b.compound_moved = false;
            if (b.compound) b.compound->recalculateLocalAabb();
            dynamics_->updateSingleAabb(b.rb.get());
        }
        apply_body_properties(b);
    }
}

void BulletScene::take_in_bodies() {
    // A vehicle owns its body's mass and centre of mass.
    for (auto& vp : vehicles_)
        if (RigidBody* rb = own_body(*vp)) {
            rb->mass = vp->controller->mass;
            rb->center_of_mass = vp->controller->center_of_mass;
        }
    // Bodies that appear or go away.
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        const GameObject& o = b.body->game_object();
        // Only the first RigidBody of an object takes part; which one that is changes only with the
        // hierarchy (asked of every body every step, it was a search through the object's components).
        if (const std::uint64_t now = world_->hierarchy_changes(); b.first_checked != now) {
            b.first_checked = now;
            b.first_on_object = o.get_component<RigidBody>() == b.body;
        }
        const bool present = o.active_in_hierarchy() && !o.destroyed() && b.first_on_object;
        if (!present && b.in_world) {
            remove_body_from_world(b);
            // A body that comes back starts from rest, as a newly placed one would.
            b.rb->setLinearVelocity(btVector3(0, 0, 0));
            b.rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        if (present && !b.present) b.structure_dirty = true;
        if (present != b.present) ++bodies_version_;
        b.present = present;
    }
    // Made again only when the set of present bodies changed (a handful of times a mission).
    if (present_version_ != bodies_version_) {
        present_version_ = bodies_version_;
        present_bodies_.clear();
        for (auto& bp : bodies_)
            if (bp->present) present_bodies_.emplace(&bp->body->game_object(), bp.get());
    }
}

void BulletScene::take_in_colliders() {
    // A collider found in an inactive hierarchy stays out of the world until some object's activity
    // flips (rare: a handful of times a mission), whatever else changes: most of a mission scene is
    // the other missions' content, switched off.
    const std::uint64_t activity = world_->activity_changes();
    const bool activity_same = activity == seen_activity_;
    seen_activity_ = activity;
    // The walk waits on memory (record, collider, object, transform: each elsewhere on the heap), so
    // each is asked for a few colliders ahead of its use.
    const std::size_t count = colliders_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 8 < count) __builtin_prefetch(colliders_[i + 8].get());
        if (i + 4 < count) {
            // Its shape and surface values sit past the component's first line.
            const char* ahead = reinterpret_cast<const char*>(colliders_[i + 4]->collider);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (i + 2 < count) {
            const GameObject& ahead = colliders_[i + 2]->collider->game_object();
            __builtin_prefetch(&ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(&ahead) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(&ahead.transform()) + 64);
        }
        ColliderRecord& c = *colliders_[i];
        if (activity_same && c.inactive) continue;
        sync_collider(c);
        // The pose pass looks only at these (in this order): a site's static and trigger
        // colliders mostly stay where they are, with the same surface values.
        if ((c.placement == Placement::Static || c.placement == Placement::Trigger) &&
            (c.pose_checked != c.chain_serial || c.applied_friction != c.collider->friction ||
             c.applied_bounciness != c.collider->bounciness))
            pose_work_.push_back(&c);
    }
}

void BulletScene::take_in_vehicles() {
    // Vehicles: built on their body once it is in the world.
    for (auto& vp : vehicles_) {
        VehicleRecord& v = *vp;
        VehicleController& vc = *v.controller;
        const GameObject& o = vc.game_object();
        RigidBody* rb = own_body(v);
        // A kinematic (parked) chassis has no vehicle: Bullet's suspension divides by its mass.
        BodyRecord* body = (rb && rb->record_ && rb->record_->in_world && !rb->is_kinematic &&
                            o.active_in_hierarchy() && !o.destroyed())
                               ? rb->record_
                               : nullptr;
        const Vec3 scale = o.transform().lossy_scale();
        const bool changed =
            v.vehicle && (v.body != body || v.built_wheels != vc.wheel_positions || v.built_scale != scale ||
                          v.built_radius != vc.wheel_radius || v.built_rest != vc.suspension_rest_length ||
                          v.built_com != vc.center_of_mass);
        if (changed || (v.vehicle && !body)) drop_vehicle(v);
        if (!v.vehicle && body) build_vehicle(v, *body);
    }
}

void BulletScene::place_static_objects() {
    // Static and trigger objects: their updateSingleAabb calls keep the colliders' order (a moved one
    // may find new pairs at once, and pairs keep the order they were found in).
    for (ColliderRecord* rp : pose_work_) {
        ColliderRecord& r = *rp;
        if (!r.seen || r.pose_checked != r.chain_serial) {
            const btTransform pose = r.seen ? r.chain_pose : collider_world_pose(*r.collider);
            r.pose_checked = r.seen ? r.chain_serial : 0;
            if (!near(pose, r.pose)) {
                r.pose = pose;
                stale_bounds(r);
                r.object->setWorldTransform(pose);
                r.object->setInterpolationWorldTransform(pose);
                dynamics_->updateSingleAabb(r.object.get());
            }
        }
        if (r.applied_friction != r.collider->friction) {
            r.applied_friction = r.collider->friction;
            r.object->setFriction(r.applied_friction);
        }
        if (r.applied_bounciness != r.collider->bounciness) {
            r.applied_bounciness = r.collider->bounciness;
            r.object->setRestitution(r.applied_bounciness);
        }
    }
    pose_work_.clear();
}

void BulletScene::place_body_children() {
    // Compound children: each body's own list is in the colliders' order, and one compound's updates
    // do not touch another's.
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.in_world) continue;
        const RigidBody& owner = *b.body;
        const std::uint64_t body_changes = owner.game_object().transform().world_changes();
        std::optional<btTransform> to_body;  // the inverse of the body's frame, made once when needed
        for (ColliderRecord* rp : b.children) {
            ColliderRecord& r = *rp;
            // Its place in the body follows from its world pose and the body's frame: while neither
            // moved (a body at rest, a part still on its vehicle) the last comparison stands.
            if (r.seen && r.child_checked == r.chain_serial && r.child_body_changes == body_changes &&
                r.child_com == owner.center_of_mass)
                continue;
            // A body that moves its one collider's shape itself, the collider on the body's own object:
            // the collider's place in it follows from its centre, the scale and the centre of mass
            // alone, and none of them changed since it was found to be the body's frame. Each moving
            // loose piece had its place worked out again every step, to the same result.
            if (b.single && r.seen && r.child_checked != 0 && r.child_scale == r.scale_serial &&
                r.child_center == r.collider->center && r.child_com == owner.center_of_mass &&
                &r.collider->game_object() == &owner.game_object())
                continue;
            r.child_checked = r.seen ? r.chain_serial : 0;
            r.child_body_changes = body_changes;
            r.child_com = owner.center_of_mass;
            r.child_scale = r.scale_serial;
            r.child_center = r.collider->center;
            if (!to_body) to_body = b.frame.inverse();
            const btTransform local = *to_body * (r.seen ? r.chain_pose : collider_world_pose(*r.collider));
            if (!near(local, r.pose)) {
                r.pose = local;
                stale_bounds(r);
                if (b.compound)
                    b.compound->updateChildTransform(r.child_index, local, false);
                else
                    b.structure_dirty = true;  // moved off the centre of mass: it needs a compound now
                b.compound_moved = true;
            }
        }
        if (b.structure_dirty) rebuild_body(b);
    }
}

void BulletScene::sync_collider(ColliderRecord& r) {
    Collider& c = *r.collider;
    const GameObject& o = c.game_object();
    r.seen = false;
    ChainView view;
    if (c.enabled()) view = view_chain(r);
    r.inactive = !o.active_in_hierarchy();
    const bool present = view.active && !o.destroyed() && !c.destroyed();
    r.seen = present;
    BodyRecord* owner = present ? view.owner : nullptr;
    Placement want = Placement::None;
    if (present) {
        if (c.shape == ColliderShape::Plane)
            want = Placement::Static;  // a plane has no volume to move with a body
        else if (c.is_trigger)
            want = Placement::Trigger;
        else
            want = owner ? Placement::Child : Placement::Static;
    }
    BodyRecord* want_body = (want == Placement::Child || want == Placement::Trigger) ? owner : nullptr;
    // r.key is the key last made while present; made again only when what it is made from changed.
    const bool key_same = r.key_serial == r.scale_serial && r.key_shape == c.shape && r.key_size == c.size &&
                          r.key_radius == c.radius && r.key_height == c.height;
    if (present && !key_same) {
        r.key_serial = r.scale_serial;
        r.key_shape = c.shape;
        r.key_size = c.size;
        r.key_radius = c.radius;
        r.key_height = c.height;
    }
    const ShapeKey key = present && !key_same ? make_key(c, view.scale) : r.key;
    const bool shape_changed = present && (!r.shape || !(key == r.key));
    if (want == r.placement && want_body == r.body && !shape_changed &&
        (!present || c.is_trigger == r.trigger))
        return;

    detach(r);
    if (want == Placement::None) return;
    if (shape_changed) {
        r.key = key;
        rebuild_shape(r);
    }
    r.placement = want;
    r.body = want_body;
    r.trigger = c.is_trigger;
    if (want == Placement::Child) {
        want_body->structure_dirty = true;
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    const bool trigger = want == Placement::Trigger;
    obj->setUserIndex(static_cast<int>(trigger ? ObjectKind::TriggerCollider : ObjectKind::StaticCollider));
    obj->setUserPointer(&r);
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Triggers stay awake so that a body resting (asleep) inside one keeps reporting stays.
    obj->setActivationState(trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    obj->setFriction(c.friction);
    obj->setRestitution(c.bounciness);
    r.pose = collider_world_pose(c);
    stale_bounds(r);
    r.pose_checked = 0;
    r.applied_friction = c.friction;
    r.applied_bounciness = c.bounciness;
    obj->setWorldTransform(r.pose);
    obj->setInterpolationWorldTransform(r.pose);
    r.bounds_widened = false;
    r.object = std::move(obj);
    dynamics_->addCollisionObject(r.object.get(), 1, -1);
}

void BulletScene::detach(ColliderRecord& r) {
    switch (r.placement) {
        case Placement::Child:
            if (r.body) {
                r.body->structure_dirty = true;
                // The compound must not keep a shape that may be freed before the body is rebuilt;
                // a body that moved this shape itself leaves the world until then.
                if (r.body->compound && r.child_index >= 0 && r.shape)
                    r.body->compound->removeChildShape(r.shape.get());
                if (r.body->single) {
                    remove_body_from_world(*r.body);
                    r.body->single = false;
                }
                std::erase(r.body->children, &r);
            }
            break;
        case Placement::Static:
        case Placement::Trigger:
            if (r.object) dynamics_->removeCollisionObject(r.object.get());
            r.object.reset();
            break;
        case Placement::None:
            break;
    }
    r.placement = Placement::None;
    r.body = nullptr;
    r.child_index = -1;
    r.bounds_current = false;
}

void BulletScene::rebuild_shape(ColliderRecord& r) {
    const Vec3 d = r.key.dims;
    switch (r.key.shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(to_bt(d));
            // Bullet keeps its margin inside the box; small boxes need a smaller one.
            box->setMargin(std::min(0.04f, 0.2f * std::min({d.x, d.y, d.z})));
            r.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            r.shape = std::make_unique<btSphereShape>(d.x);
            break;
        case ColliderShape::Capsule:
            r.shape = std::make_unique<btCapsuleShape>(d.x, std::max(0.0f, d.y - 2 * d.x));
            break;
        case ColliderShape::Plane:
            r.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] bodies
// ---------------------------------------------------------------------------------------------
void BulletScene::remove_body_from_world(BodyRecord& b) {
    if (!b.in_world) return;
    if (b.vehicle && b.vehicle->vehicle) dynamics_->removeAction(b.vehicle->vehicle.get());
    dynamics_->removeRigidBody(b.rb.get());
    b.in_world = false;
}

namespace {
btVector3 inertia_of(const BodyRecord& b) {
    if (!b.has_solid) return btVector3(1, 1, 1) * (0.4f * b.mass * 0.25f);  // a half-metre ball
    btVector3 inertia(0, 0, 0);
    b.shape()->calculateLocalInertia(b.mass, inertia);
    return inertia;
}
}  // namespace

void BulletScene::rebuild_body(BodyRecord& b) {
    RigidBody& rc = *b.body;
    remove_body_from_world(b);
    const btTransform frame = body_frame(b);
    const btTransform to_local = frame.inverse();

    b.children.clear();
    for (auto& cp : colliders_) {
        ColliderRecord& r = *cp;
        if (r.placement != Placement::Child || r.body != &b) continue;
        r.child_index = static_cast<int>(b.children.size());
        r.pose = to_local * collider_world_pose(*r.collider);
        r.child_checked = 0;
        stale_bounds(r);
        b.children.push_back(&r);
    }
    b.has_solid = !b.children.empty();
    b.single = b.children.size() == 1 && near(b.children.front()->pose, btTransform::getIdentity());
    std::unique_ptr<btCompoundShape> compound;
    if (b.single) {
        b.children.front()->pose = btTransform::getIdentity();
    } else if (b.has_solid) {
        compound = std::make_unique<btCompoundShape>(true, 4);
        for (ColliderRecord* r : b.children) compound->addChildShape(r->pose, r->shape.get());
    } else if (!b.placeholder) {
        // Bullet needs some shape to move the body; the pair filter keeps this one out of contacts.
        b.placeholder = std::make_unique<btSphereShape>(0.05f);
    }
    b.compound = std::move(compound);

    if (rc.mass <= 0 || !std::isfinite(rc.mass)) {
        Log::error("RigidBody on " + rc.game_object().path() + ": mass " + std::to_string(rc.mass) +
                   " must be above 0; using 1");
        rc.mass = 1.0f;
    }
    b.kinematic = rc.is_kinematic;
    b.mass = rc.mass;
    b.com = rc.center_of_mass;
    const btVector3 inertia = b.kinematic ? btVector3(0, 0, 0) : inertia_of(b);
    const btScalar mass = b.kinematic ? 0 : b.mass;
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape(), inertia);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(static_cast<int>(ObjectKind::Body));
        b.rb->setUserPointer(&b);
        b.rb->setLinearVelocity(to_bt(rc.velocity_));
        b.rb->setAngularVelocity(to_bt(rc.angular_velocity_));
    } else {
        b.rb->setCollisionShape(b.shape());
        b.rb->setMassProps(mass, inertia);
    }
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = b.rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    b.rb->setCenterOfMassTransform(frame);
    b.rb->setInterpolationWorldTransform(frame);
    b.rb->updateInertiaTensor();
    b.can_sleep = rc.can_sleep;
    const bool awake_always = b.kinematic || !b.can_sleep || b.vehicle;
    b.rb->forceActivationState(awake_always ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rb->setDeactivationTime(0);
    dynamics_->addRigidBody(b.rb.get(), 1, -1);
    if (b.vehicle && b.vehicle->vehicle) dynamics_->addAction(b.vehicle->vehicle.get());
    b.in_world = true;
    b.structure_dirty = false;
    const Transform& t = rc.game_object().transform();
    b.written = true;
    b.written_position = t.local_position();
    b.written_rotation = t.local_rotation();
}

void BulletScene::apply_body_properties(BodyRecord& b) {
    RigidBody& rc = *b.body;
    btRigidBody& rb = *b.rb;
    if (rc.is_kinematic != b.kinematic) {
        // Parking or releasing a vehicle: either way it starts from rest where it stands.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rebuild_body(b);
    } else if (rc.center_of_mass != b.com || rc.can_sleep != b.can_sleep) {
        rebuild_body(b);
    } else if (rc.mass != b.mass && !b.kinematic) {
        if (rc.mass <= 0 || !std::isfinite(rc.mass)) {
            Log::error("RigidBody on " + rc.game_object().path() + ": mass " + std::to_string(rc.mass) +
                       " must be above 0; using 1");
            rc.mass = 1.0f;
        }
        b.mass = rc.mass;
        rb.setMassProps(b.mass, inertia_of(b));
        rb.updateInertiaTensor();
    }

    rb.setGravity(rc.use_gravity ? to_bt(gravity) : btVector3(0, 0, 0));
    rb.setDamping(damping_of(rc.drag), damping_of(rc.angular_drag));
    rb.setLinearFactor(
        btVector3(rc.freeze_position_x ? 0 : 1, rc.freeze_position_y ? 0 : 1, rc.freeze_position_z ? 0 : 1));
    rb.setAngularFactor(
        btVector3(rc.freeze_rotation_x ? 0 : 1, rc.freeze_rotation_y ? 0 : 1, rc.freeze_rotation_z ? 0 : 1));
    if (!b.children.empty()) {
        rb.setFriction(b.children.front()->collider->friction);
        rb.setRestitution(b.children.front()->collider->bounciness);
    }

    if (b.kinematic) {
        rb.setWorldTransform(body_frame(b));
    } else {
        const Transform& t = rc.game_object().transform();
        if (b.written &&
            (t.local_position() != b.written_position || t.local_rotation() != b.written_rotation)) {
            // Code moved the object: teleport the body, keeping its velocity.
            const btTransform frame = body_frame(b);
            rb.setCenterOfMassTransform(frame);
            rb.setInterpolationWorldTransform(frame);
            b.written_position = t.local_position();
            b.written_rotation = t.local_rotation();
            rb.activate(true);
            dynamics_->updateSingleAabb(&rb);
        }
        const bool pushed =
            rc.pending_force_ != Vec3(0) || rc.pending_torque_ != Vec3(0) || rc.pending_impulse_ != Vec3(0);
        if (pushed) {
            rb.activate(true);
            rb.applyCentralForce(to_bt(rc.pending_force_));
            rb.applyTorque(to_bt(rc.pending_torque_));
            rb.applyCentralImpulse(to_bt(rc.pending_impulse_));
        }
        if (rc.sleep_requested_) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            if (rb.getActivationState() != DISABLE_DEACTIVATION) rb.setActivationState(ISLAND_SLEEPING);
        }
    }
    rc.pending_force_ = rc.pending_torque_ = rc.pending_impulse_ = Vec3(0);
    rc.sleep_requested_ = false;
}

void BulletScene::write_back() {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.in_world || b.kinematic || b.rb->getActivationState() == ISLAND_SLEEPING) continue;
        Transform& t = b.body->game_object().transform();
        const btTransform& w = b.rb->getWorldTransform();
        const Quat rot = glm::normalize(to_quat(w.getRotation()));
        t.set_rotation(rot);
        t.set_position(to_vec(w.getOrigin()) - rot * b.com);
        b.written_position = t.local_position();
        b.written_rotation = t.local_rotation();
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] non-finite recovery
// ---------------------------------------------------------------------------------------------
// A body whose pose or velocity has turned NaN or infinite (a force or a contact beyond what floats hold)
// would carry it into every transform below it and every body it touches. It is put back where it last
// was finite, at rest, and named once: the game goes on and the log says which object to look at.
namespace {
bool finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
bool finite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}
}  // namespace

void BulletScene::recover_non_finite() {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.in_world) continue;
        btRigidBody& rb = *b.rb;
        if (finite(rb.getWorldTransform()) && finite(rb.getLinearVelocity()) &&
            finite(rb.getAngularVelocity())) {
            b.last_finite = rb.getWorldTransform();
            b.has_finite = true;
            continue;
        }
        if (!b.non_finite_reported) {
            b.non_finite_reported = true;
            Log::error("physics: the body of " + b.body->game_object().path() +
                       " reached a non-finite position or velocity; put it back where it last was finite");
        }
        rb.setCenterOfMassTransform(b.has_finite ? b.last_finite : b.frame);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.clearForces();
    }
}

void BulletScene::stale_bounds(ColliderRecord& r) {
    r.bounds_current = false;
    // Compound children are found through their bodies.
    if (r.bounds_queued || (r.placement != Placement::Static && r.placement != Placement::Trigger)) return;
    r.bounds_queued = true;
    stale_bounds_.push_back(&r);
}

void BulletScene::update_bounds() {
    // Static and trigger objects: only those given a new pose (most of a site never moves).
    for (ColliderRecord* rp : stale_bounds_) {
        ColliderRecord& r = *rp;
        r.bounds_queued = false;
        if (r.bounds_current || (r.placement != Placement::Static && r.placement != Placement::Trigger))
            continue;
        btVector3 lo(0, 0, 0), hi(0, 0, 0);
        r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), lo, hi);
        r.bounds_current = true;
        r.collider->bounds_min_ = to_vec(lo);
        r.collider->bounds_max_ = to_vec(hi);
    }
    stale_bounds_.clear();
    // Compound children: a body at rest keeps its pose bit for bit, and so do its colliders' bounds.
    for (auto& bp : bodies_) {
        const BodyRecord& b = *bp;
        if (!b.in_world) continue;
        const btTransform& frame = b.rb->getWorldTransform();
        for (ColliderRecord* rp : b.children) {
            ColliderRecord& r = *rp;
            if (r.bounds_current && std::memcmp(&frame, &r.bounds_frame, sizeof frame) == 0) continue;
            btVector3 lo(0, 0, 0), hi(0, 0, 0);
            // A body's own shape lies at its frame (its pose in the body is the identity).
            r.shape->getAabb(b.single ? frame : frame * r.pose, lo, hi);
            r.bounds_frame = frame;
            r.bounds_current = true;
            r.collider->bounds_min_ = to_vec(lo);
            r.collider->bounds_max_ = to_vec(hi);
        }
    }
}

bool BulletScene::child_records_listed() const {
    for (const auto& cp : colliders_) {
        const ColliderRecord& r = *cp;
        if (r.placement == Placement::Child && r.body && r.body->in_world &&
            std::find(r.body->children.begin(), r.body->children.end(), &r) == r.body->children.end())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] stepping
// ---------------------------------------------------------------------------------------------
void BulletScene::step(float dt) {
    sync();
    for (auto& bp : bodies_)
        if (bp->in_world) bp->velocity_before = bp->rb->getLinearVelocity();
    for (auto& v : vehicles_)
        if (v->vehicle) prepare_vehicle(*v, dt);
    // Exactly one step of dt: no sub-steps and no interpolation.
    dynamics_->stepSimulation(dt, 0, dt);
    recover_non_finite();
    static_cast<DynamicsWorld&>(*dynamics_).hold_to_speed_limits();
    for (auto& v : vehicles_)
        if (v->vehicle) finish_vehicle(*v, dt);
    write_back();
    update_bounds();
    std::vector<Pair> triggers;
    std::vector<Touch> touching;
    std::vector<Contact> new_contacts;
    collect(triggers, touching, new_contacts);
    deliver(triggers, std::move(touching), new_contacts);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] events
// ---------------------------------------------------------------------------------------------
ColliderRecord* BulletScene::resolve(const btCollisionObject* object, int index) const {
    switch (kind_of(object)) {
        case ObjectKind::Body: {
            auto* b = static_cast<BodyRecord*>(object->getUserPointer());
            if (b->children.empty()) return nullptr;
            if (index < 0 || index >= static_cast<int>(b->children.size())) index = 0;
            return b->children[static_cast<std::size_t>(index)];
        }
        case ObjectKind::StaticCollider:
        case ObjectKind::TriggerCollider:
            return static_cast<ColliderRecord*>(object->getUserPointer());
        case ObjectKind::None:
            break;
    }
    return nullptr;
}

BodyRecord* BulletScene::body_of(const btCollisionObject* object) {
    if (kind_of(object) == ObjectKind::Body) return static_cast<BodyRecord*>(object->getUserPointer());
    return nullptr;
}

namespace {

// A touching pair as the manifolds give it, before its weak handles are made: a busy step has a few
// points per pair, and taking handles (reference counts) for each of them cost more than the rest of
// the walk.
struct RawContact {
    std::uint64_t sa = 0, sb = 0;
    const ColliderRecord* a = nullptr;
    const ColliderRecord* b = nullptr;
    float depth = 0;
    Vec3 point{0, 0, 0};
    Vec3 normal_on_b{0, 1, 0};
    Vec3 velocity_a{0, 0, 0}, velocity_b{0, 0, 0};
    bool same(const RawContact& o) const { return sa == o.sa && sb == o.sb; }
    bool operator<(const RawContact& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
};

}  // namespace

void BulletScene::collect(std::vector<Pair>& triggers, std::vector<Touch>& touching,
                          std::vector<Contact>& new_contacts) {
    // Kept between steps: a busy step has hundreds of points.
    static thread_local std::vector<RawContact> raw_triggers, raw_contacts;
    raw_triggers.clear();
    raw_contacts.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const bool trigger =
            kind_of(oa) == ObjectKind::TriggerCollider || kind_of(ob) == ObjectKind::TriggerCollider;
        // A manifold's points mostly name one pair: each pair is kept once per manifold already (the
        // deepest point, the first of equally deep ones), which is what the sorts below keep overall.
        std::vector<RawContact>& raw = trigger ? raw_triggers : raw_contacts;
        const std::size_t first = raw.size();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const btScalar d = p.getDistance();
            if (trigger ? d >= 0 : d > kContactSlop) continue;
            const ColliderRecord* ra = resolve(oa, p.m_index0);
            const ColliderRecord* rb = resolve(ob, p.m_index1);
            if (!ra || !rb || ra == rb) continue;
            const bool swap = rb->serial < ra->serial;
            RawContact c;
            c.sa = swap ? rb->serial : ra->serial;
            c.sb = swap ? ra->serial : rb->serial;
            c.a = swap ? rb : ra;
            c.b = swap ? ra : rb;
            auto kept = std::find_if(raw.begin() + static_cast<std::ptrdiff_t>(first), raw.end(),
                                     [&](const RawContact& k) { return k.same(c); });
            if (trigger) {
                if (kept == raw.end()) raw_triggers.push_back(c);
                continue;
            }
            c.depth = -d;
            if (kept != raw.end() && !(c.depth > kept->depth)) continue;
            // Bullet's normal points from body1 towards body0; ours from b towards a.
            const Vec3 normal = to_vec(p.m_normalWorldOnB);
            c.normal_on_b = swap ? -normal : normal;
            c.point = to_vec(p.getPositionWorldOnB());
            const BodyRecord* ba = ra->body;
            const BodyRecord* bb = rb->body;
            const Vec3 va = ba ? to_vec(ba->velocity_before) : Vec3(0);
            const Vec3 vb = bb ? to_vec(bb->velocity_before) : Vec3(0);
            c.velocity_a = swap ? vb : va;
            c.velocity_b = swap ? va : vb;
            if (kept != raw.end())
                *kept = c;
            else
                raw_contacts.push_back(c);
        }
    }
    std::sort(raw_triggers.begin(), raw_triggers.end());
    raw_triggers.erase(std::unique(raw_triggers.begin(), raw_triggers.end(),
                                   [](const RawContact& x, const RawContact& y) { return x.same(y); }),
                       raw_triggers.end());
    // Keep the deepest point of each pair: stable sort keeps manifold order among equals.
    std::stable_sort(raw_contacts.begin(), raw_contacts.end(), [](const RawContact& x, const RawContact& y) {
        if (!x.same(y)) return x < y;
        return x.depth > y.depth;
    });
    raw_contacts.erase(std::unique(raw_contacts.begin(), raw_contacts.end(),
                                   [](const RawContact& x, const RawContact& y) { return x.same(y); }),
                       raw_contacts.end());

    triggers.reserve(raw_triggers.size());
    for (const RawContact& r : raw_triggers) {
        Pair pair;
        pair.sa = r.sa;
        pair.sb = r.sb;
        pair.a = r.a->ref;
        pair.b = r.b->ref;
        triggers.push_back(std::move(pair));
    }
    // Both lists are sorted: a pair is new when the last step's list has nothing equal to it.
    touching.reserve(raw_contacts.size());
    auto before = contacts_.begin();
    for (const RawContact& r : raw_contacts) {
        const Touch t{r.sa, r.sb};
        touching.push_back(t);
        while (before != contacts_.end() && *before < t) ++before;
        if (before != contacts_.end() && !(t < *before)) continue;  // touched after the last step too
        Contact c;
        c.sa = r.sa;
        c.sb = r.sb;
        c.a = r.a->ref;
        c.b = r.b->ref;
        c.depth = r.depth;
        c.point = r.point;
        c.normal_on_b = r.normal_on_b;
        c.velocity_a = r.velocity_a;
        c.velocity_b = r.velocity_b;
        new_contacts.push_back(std::move(c));
    }
}

namespace {

bool object_live(const GameObject& o) {
    return o.active_in_hierarchy() && !o.destroyed();
}
bool collider_live(const Collider& c) {
    return c.enabled() && object_live(c.game_object());
}

// Calls `call(component)` on each component of the collider's object and, when different, of its
// body's object, that overrides `hook` (Component::Phase). Every call first checks that the receiver
// and `other` still exist and are active.
template <class F>
void for_receivers(const Ref<Collider>& self, const Ref<Collider>& other, bool other_must_be_live,
                   std::uint8_t hook, F&& call) {
    Collider* s = self.get();
    if (!s || !other) return;
    if (other_must_be_live && (!collider_live(*s) || !collider_live(*other))) return;
    // The collider's own object, then its body's object when that is another one.
    Ref<GameObject> objects[2] = {Ref<GameObject>(&s->game_object()), Ref<GameObject>()};
    if (RigidBody* rb = s->attached_rigidbody(); rb && &rb->game_object() != &s->game_object())
        objects[1] = Ref<GameObject>(&rb->game_object());
    for (const Ref<GameObject>& oref : objects) {
        if (!oref) continue;
        GameObject* o = oref.get();
        if (!o || !object_live(*o)) continue;
        // Handles taken first: a receiver may add or remove components. A stay is delivered every step
        // to both sides of every pair, and most components hear none of it: only those that do are
        // held, without an allocation while they are few.
        constexpr std::size_t kInline = 8;
        std::array<Ref<Component>, kInline> inline_receivers;
        std::vector<Ref<Component>> more;
        std::size_t count = 0;
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            if (!(c->phases() & hook)) continue;
            if (count == kInline) more.assign(inline_receivers.begin(), inline_receivers.end());
            if (count >= kInline)
                more.emplace_back(c);
            else
                inline_receivers[count] = Ref<Component>(c);
            ++count;
        }
        const std::span<const Ref<Component>> receivers =
            count > kInline ? std::span<const Ref<Component>>(more)
                            : std::span<const Ref<Component>>(inline_receivers.data(), count);
        for (const Ref<Component>& cref : receivers) {
            Component* c = cref.get();
            Collider* x = other.get();
            if (!x || !self) return;
            if (!c || !oref || !object_live(*o)) continue;
            if (other_must_be_live && (!collider_live(*x) || !collider_live(*self))) return;
            call(*c, *x);
        }
    }
}

}  // namespace

void BulletScene::deliver_trigger(TriggerEvent event, const Ref<Collider>& self, const Ref<Collider>& other) {
    const std::uint8_t hook = event == TriggerEvent::Enter  ? Component::kTriggerEnter
                              : event == TriggerEvent::Stay ? Component::kTriggerStay
                                                            : Component::kTriggerExit;
    for_receivers(self, other, event != TriggerEvent::Exit, hook, [event](Component& c, Collider& x) {
        switch (event) {
            case TriggerEvent::Enter:
                c.on_trigger_enter(x);
                break;
            case TriggerEvent::Stay:
                c.on_trigger_stay(x);
                break;
            case TriggerEvent::Exit:
                c.on_trigger_exit(x);
                break;
        }
    });
}

void BulletScene::deliver(const std::vector<Pair>& triggers, std::vector<Touch>&& touching,
                          const std::vector<Contact>& new_contacts) {
    const std::vector<Pair> before = std::move(triggers_);
    triggers_ = triggers;
    contacts_ = std::move(touching);
    // From here on receivers may change the scene (and remove() may edit triggers_): walk copies.

    std::vector<Pair> exits, enters;
    std::set_difference(before.begin(), before.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(exits));
    std::set_difference(triggers.begin(), triggers.end(), before.begin(), before.end(),
                        std::back_inserter(enters));

    for (const Pair& p : exits) {
        deliver_trigger(TriggerEvent::Exit, p.a, p.b);
        deliver_trigger(TriggerEvent::Exit, p.b, p.a);
    }
    for (const Pair& p : enters) {
        deliver_trigger(TriggerEvent::Enter, p.a, p.b);
        deliver_trigger(TriggerEvent::Enter, p.b, p.a);
    }
    for (const Pair& p : triggers) {
        deliver_trigger(TriggerEvent::Stay, p.a, p.b);
        deliver_trigger(TriggerEvent::Stay, p.b, p.a);
    }
    for (const Contact& c : new_contacts) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? c.a : c.b;
            const Ref<Collider>& other = side == 0 ? c.b : c.a;
            Collider* o = other.get();
            if (!o) break;
            Collision info;
            info.collider = o;
            info.game_object = &o->game_object();
            info.rigidbody = o->attached_rigidbody();
            info.relative_velocity = side == 0 ? c.velocity_b - c.velocity_a : c.velocity_a - c.velocity_b;
            info.point = c.point;
            info.normal = side == 0 ? c.normal_on_b : -c.normal_on_b;
            for_receivers(self, other, true, Component::kCollisionEnter,
                          [&info](Component& comp, Collider&) { comp.on_collision_enter(info); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] queries
// ---------------------------------------------------------------------------------------------
namespace {

struct QueryCallback : btCollisionWorld::RayResultCallback {
    const BulletScene* scene;
    int layer_mask;
    bool include_triggers;
    RayFilter filter;
    btVector3 from{0, 0, 0}, to{0, 0, 0};
    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 1, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Side s = side_of(o);
        if (!s.usable) return false;
        return include_triggers || !s.trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* rec = scene->resolve(r.m_collisionObject, index);
        btScalar exact = 0;
        btVector3 exact_normal;
        if (exact_box_hit(r.m_collisionObject, index, from, to, exact, exact_normal)) {
            r.m_hitFraction = exact;
            r.m_hitNormalLocal = exact_normal;
            normal_in_world = true;
        }
        if (!rec || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (rec->trigger && !include_triggers) return m_closestHitFraction;
        const int layer = rec->collider->game_object().layer();
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layer_mask) & (1u << layer)))
            return m_closestHitFraction;
        if (skipped(rec->collider->attached_rigidbody())) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = rec;
        normal = normal_in_world ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    bool skipped(const RigidBody* body) const {
        if (!body) return false;
        if (body == filter.ignore_body) return true;
        return !body->is_kinematic && body->mass < filter.min_body_mass;
    }
};

}  // namespace

bool exact_box_hit(const btCollisionObject* object, int child, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = object->getCollisionShape();
    btTransform pose = object->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound->getNumChildShapes()) return false;
        shape = compound->getChildShape(child);
        pose = pose * compound->getChildTransform(child);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform to_local = pose.inverse();
    const btVector3 p = to_local * from;
    const btVector3 d = to_local * to - p;
    // Slabs: the ray is inside the box between the latest entry and the earliest exit.
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (p[i] < -half[i] || p[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - p[i]) / d[i];
        btScalar t1 = (half[i] - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: leave it to Bullet
    btVector3 local_normal(0, 0, 0);
    local_normal[axis] = d[axis] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * local_normal;
    return true;
}

namespace {

// The broadphase walk of btCollisionWorld::rayTest, with whole-object boxes taken out of Bullet's hands.
struct ExactRay : btBroadphaseRayCallback {
    ExactRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
        : from_(from), to_(to), cb_(cb) {
        from_pose_.setIdentity();
        from_pose_.setOrigin(from);
        to_pose_.setIdentity();
        to_pose_.setOrigin(to);
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb_.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb_.needsCollision(o->getBroadphaseHandle())) return true;
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar fraction = 0;
            btVector3 normal;
            if (exact_box_hit(o, -1, from_, to_, fraction, normal) && fraction < cb_.m_closestHitFraction) {
                btCollisionWorld::LocalRayResult hit(o, nullptr, normal, fraction);
                cb_.addSingleResult(hit, true);
            }
            return true;
        }
        btCollisionWorld::rayTestSingle(from_pose_, to_pose_, o, o->getCollisionShape(),
                                        o->getWorldTransform(), cb_);
        return true;
    }

  private:
    btVector3 from_, to_;
    btTransform from_pose_, to_pose_;
    btCollisionWorld::RayResultCallback& cb_;
};

}  // namespace

void exact_ray_test(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback) {
    ExactRay ray(from, to, callback);
    world.getBroadphase()->rayTest(from, to, ray, btVector3(0, 0, 0), btVector3(0, 0, 0));
}

std::optional<RaycastHit> BulletScene::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                               int layer_mask, bool include_triggers,
                                               const RayFilter& filter) {
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(max_distance > 0) || !std::isfinite(max_distance)) return std::nullopt;
    if (!filter.as_of_last_step) sync();
    const Vec3 dir = direction / len;
    const btVector3 from = to_bt(origin), to = to_bt(origin + dir * max_distance);
    QueryCallback cb;
    cb.scene = this;
    cb.layer_mask = layer_mask;
    cb.include_triggers = include_triggers;
    cb.filter = filter;
    cb.from = from;
    cb.to = to;
    exact_ray_test(*dynamics_, from, to, cb);
    if (!cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.hit->collider;
    hit.game_object = &hit.collider->game_object();
    hit.rigidbody = hit.collider->attached_rigidbody();
    hit.distance = cb.m_closestHitFraction * max_distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(to_vec(cb.normal));
    return hit;
}

}  // namespace trackbed::engine::physics::detail
