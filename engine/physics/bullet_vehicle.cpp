// The Bullet side of VehicleController: a raycast vehicle on the chassis body, the driver's inputs
// turned into engine force, brakes and steering each fixed step, and the wheel objects placed for
// drawing. The holding logic is here because Bullet's tyres grip by cancelling velocity after the
// step has already moved the body: left alone, a braked vehicle creeps down any slope.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/bullet_scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"

namespace trackbed::engine::physics::detail {

namespace {

// Puts a Bullet raycast vehicle on a rigid body, steers and powers it each step, and poses the
// wheel objects from its state. prepare_vehicle must run before the Bullet step, because the
// vehicle is an action that reads its forces, brakes and steering during that step. finish_vehicle
// must run after it, measuring how far the body really moved, and the next prepare_vehicle uses
// that as the speed. Inside the action, castRay notes the body under each wheel, which
// updateFriction and the load loop then read. VehicleRecord carries the state between these calls,
// and place_wheels turns it into transforms.
constexpr float kGravity = 9.81f;
// Below this speed (km/h) a vehicle with no drive input counts as stopped: it holds still, and the
// brake input turns into reverse.
constexpr float kStoppedKmh = 1.5f;
// Bullet's axle and steering conventions, measured against our frame (+z forward, +x right).
const btVector3 kWheelDirection(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);
constexpr float kEngineSign = 1.0f;
constexpr float kSteerSign = 1.0f;

float finite_or_zero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// A loose piece this many times lighter than the vehicle is rolled over, not stood on: a tyre's
// suspension force on a stone of a few hundredths of the vehicle's weight pressed it into the ground
// until it shot out (thousands of metres up), and a wheel standing on one threw the vehicle. The body's
// own colliders still meet the piece.
constexpr float kStoodOnMassRatio = 20.0f;

bool ray_usable(const btCollisionObject* o, const btCollisionObject* self) {
    switch (static_cast<ObjectKind>(o->getUserIndex())) {
        case ObjectKind::Body: {
            const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
            if (!b->has_solid) return false;
            const auto* own = static_cast<const BodyRecord*>(self->getUserPointer());
            return !b->dynamic() || b->mass * kStoodOnMassRatio >= own->mass;
        }
        case ObjectKind::StaticCollider:
            return true;
        case ObjectKind::TriggerCollider:
        case ObjectKind::None:
            break;
    }
    return false;
}

struct WheelRayCallback : btCollisionWorld::ClosestRayResultCallback {
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self_ && ray_usable(o, self_) && ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btScalar exact = 0;
        btVector3 normal;
        if (exact_box_hit(r.m_collisionObject, child, m_rayFromWorld, m_rayToWorld, exact, normal)) {
            if (exact >= m_closestHitFraction) return m_closestHitFraction;  // another hit is nearer
            r.m_hitFraction = exact;
            r.m_hitNormalLocal = normal;
            normal_in_world = true;
        }
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
    const btCollisionObject* self_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback cb(from, to, self_);
    exact_ray_test(*world_, from, to, cb);
    const int wheel = next_++;
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    if (wheel >= 0 && wheel < static_cast<int>(ground.size()) &&
        static_cast<ObjectKind>(cb.m_collisionObject->getUserIndex()) == ObjectKind::Body)
        ground[static_cast<std::size_t>(wheel)] =
            const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

void RaycastVehicle::updateVehicle(btScalar step) {
    // Has to precede the base update, which casts the rays that fill ground and calls
    // updateFriction from within.
    caster_->begin(getNumWheels());
    btRaycastVehicle::updateVehicle(step);
    // The load on each wheel pushes a body it stands on (a truck carrying a vehicle) back down.
    for (int i = 0; i < getNumWheels(); ++i) {
        btRigidBody* ground = caster_->ground[static_cast<std::size_t>(i)];
        const btWheelInfo& w = m_wheelInfo[i];
        // Zero inverse mass means static or kinematic, which no impulse can move.
        if (!ground || ground->getInvMass() == 0 || !w.m_raycastInfo.m_isInContact) continue;
        // The same cap Bullet puts on the push it gives the chassis, so both sides get equal
        // force. At 3000 N and a 0.02 s step the ground body receives 60 N s.
        const btScalar force = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce);
        ground->applyImpulse(w.m_raycastInfo.m_contactNormalWS * (-force * step),
                             w.m_raycastInfo.m_contactPointWS - ground->getCenterOfMassPosition());
        // applyImpulse does not wake a sleeping body.
        ground->activate();
    }
}

// Runs inside the base updateVehicle, after the rays and before grip is solved, so the swapped
// ground bodies are the ones the solver sees. Wheels without a ground object are left alone.
void RaycastVehicle::updateFriction(btScalar step) {
    // Bullet treats every ground as fixed; grip relative to the body actually under the wheel instead.
    for (int i = 0; i < getNumWheels(); ++i)
        if (btRigidBody* ground = caster_->ground[static_cast<std::size_t>(i)];
            ground && m_wheelInfo[i].m_raycastInfo.m_groundObject)
            m_wheelInfo[i].m_raycastInfo.m_groundObject = ground;
    btRaycastVehicle::updateFriction(step);
}

void BulletScene::build_vehicle(VehicleRecord& v, BodyRecord& body) {
    VehicleController& vc = *v.controller;
    const GameObject& o = vc.game_object();
    const std::size_t n = vc.wheel_positions.size();
    if (n < 4) {
        if (!v.reported_bad_wheels)
            Log::error("VehicleController on " + o.path() + ": needs at least 4 wheel_positions, got " +
                       std::to_string(n) + "; it will not drive");
        v.reported_bad_wheels = true;
        return;
    }
    v.reported_bad_wheels = false;
    v.raycaster = std::make_unique<WheelRaycaster>(*dynamics_, body.rb.get());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_maxSuspensionTravelCm = std::max(0.01f, vc.suspension_rest_length) * 100.0f;
    v.vehicle = std::make_unique<RaycastVehicle>(tuning, body.rb.get(), v.raycaster.get());
    v.vehicle->setCoordinateSystem(0, 1, 2);
    const Vec3 scale = o.transform().lossy_scale();
    float mean_z = 0;
    for (const Vec3& p : vc.wheel_positions) mean_z += p.z * scale.z;
    mean_z /= static_cast<float>(n);
    for (const Vec3& p : vc.wheel_positions) {
        const Vec3 cs = p * scale - vc.center_of_mass;
        v.vehicle->addWheel(to_bt(cs), kWheelDirection, kWheelAxle,
                            std::max(0.01f, vc.suspension_rest_length), std::max(0.01f, vc.wheel_radius),
                            tuning, p.z * scale.z > mean_z + 1e-4f);
    }
    v.built_wheels = vc.wheel_positions;
    v.built_scale = scale;
    v.built_radius = vc.wheel_radius;
    v.built_rest = vc.suspension_rest_length;
    v.built_com = vc.center_of_mass;
    v.spin.assign(n, 0.0f);
    v.wheel_refs.assign(n, Ref<GameObject>());
    v.wheel_base.assign(n, Quat(1, 0, 0, 0));
    v.body = &body;
    body.vehicle = &v;
    body.rb->forceActivationState(DISABLE_DEACTIVATION);
    v.vehicle->resetSuspension();
    for (int i = 0; i < v.vehicle->getNumWheels(); ++i) v.vehicle->updateWheelTransform(i, false);
    dynamics_->addAction(v.vehicle.get());
}

void BulletScene::drop_vehicle(VehicleRecord& v) {
    if (v.vehicle) dynamics_->removeAction(v.vehicle.get());
    if (v.body) {
        v.body->vehicle = nullptr;
        if (v.body->rb && !v.body->kinematic && v.body->can_sleep)
            v.body->rb->forceActivationState(ACTIVE_TAG);
    }
    v.vehicle.reset();
    v.raycaster.reset();
    v.body = nullptr;
    v.holding = false;
    v.has_motion = false;
}

namespace {

// Tuning may change at run time: it is applied to every wheel every step (cheap).
void apply_tuning(const VehicleController& vc, RaycastVehicle& car) {
    const int n = car.getNumWheels();
    const float k = std::max(0.0f, vc.suspension_stiffness);
    const float damping = std::max(0.0f, vc.suspension_damping) * 2.0f *
                          std::sqrt(static_cast<float>(n) * k) / static_cast<float>(n);
    const float mass = std::max(1.0f, vc.mass);
    for (int i = 0; i < n; ++i) {
        btWheelInfo& w = car.getWheelInfo(i);
        w.m_suspensionStiffness = k;
        w.m_wheelsDampingRelaxation = damping;
        w.m_wheelsDampingCompression = damping;
        w.m_frictionSlip = std::max(0.0f, vc.friction);
        w.m_rollInfluence = std::clamp(vc.roll_influence, 0.0f, 1.0f);
        // Enough for several times the vehicle's weight on one wheel (a landing), whatever its mass.
        w.m_maxSuspensionForce = mass * kGravity * 4.0f;
        w.m_maxSuspensionTravelCm = std::max(0.01f, vc.suspension_rest_length) * 100.0f;
    }
}

// What the pedals ask of the wheels this step.
struct Pedals {
    float drive = 0;  // -1..1, + forwards
    float brake = 0;  // 0..1 of brake_force on every wheel
    bool hold = false;
    bool rear_lock = false;
    bool reversing = false;
};

// Gas and brake together brake; gas while rolling backwards and brake while rolling forwards stop the
// vehicle first; brake while stopped reverses; no pedal holds a stopped vehicle still.
Pedals read_pedals(float throttle, float brake, bool handbrake, bool on, float idle_brake, float forward_kmh,
                   float speed_kmh) {
    Pedals p;
    if (!on) {
        p.brake = 1;
        p.hold = true;
    } else if (throttle > 0 && brake > 0) {
        p.brake = std::max(throttle, brake);
    } else if (throttle > 0) {
        if (forward_kmh < -kStoppedKmh)
            p.brake = throttle;  // rolling backwards: stop first
        else
            p.drive = throttle;
    } else if (brake > 0) {
        if (forward_kmh > kStoppedKmh) {
            p.brake = brake;
        } else {
            p.drive = -brake;  // braking while stopped reverses
            p.reversing = true;
        }
    } else {
        p.brake = std::clamp(idle_brake, 0.0f, 1.0f);
        p.hold = speed_kmh < kStoppedKmh;
    }
    if (handbrake) {
        p.rear_lock = true;
        if (p.drive == 0 && speed_kmh < kStoppedKmh) p.hold = true;
    }
    return p;
}

// The engine's force for `drive` (-1..1), fading out over the last tenth below the top speed of its
// direction (the nitro raises the forward one and the force).
float engine_force(const VehicleController& vc, float drive, bool nitro, float forward_kmh) {
    const float boost = nitro ? std::max(1.0f, vc.nitro_multiplier) : 1.0f;
    if (drive > 0) {
        const float top = std::max(0.1f, vc.top_speed_kmh * boost);
        return drive * vc.engine_force * boost * std::clamp((top - forward_kmh) / (0.1f * top), 0.0f, 1.0f);
    }
    if (drive < 0) {
        const float top = std::max(0.1f, vc.reverse_speed_kmh);
        return drive * vc.engine_force * std::clamp((top + forward_kmh) / (0.1f * top), 0.0f, 1.0f);
    }
    return 0;
}

// The force shared among the driven wheels, the brakes and the steered wheels' angle (degrees).
void apply_to_wheels(const VehicleController& vc, RaycastVehicle& car, const Pedals& p, float force,
                     float steer_angle, float dt) {
    const int n = car.getNumWheels();
    int driven = 0;
    for (int i = 0; i < n; ++i) {
        const bool front = car.getWheelInfo(i).m_bIsFrontWheel;
        if (front ? vc.front_drive : vc.rear_drive) ++driven;
    }
    const float hold_brake = std::max(vc.brake_force, std::max(1.0f, vc.mass) * kGravity);
    for (int i = 0; i < n; ++i) {
        btWheelInfo& w = car.getWheelInfo(i);
        const bool front = w.m_bIsFrontWheel;
        const bool is_driven = front ? vc.front_drive : vc.rear_drive;
        car.applyEngineForce(
            is_driven && driven > 0 ? kEngineSign * force / static_cast<float>(driven) : 0.0f, i);
        float b = p.hold ? hold_brake : p.brake * vc.brake_force;
        if (p.rear_lock && !front) b = hold_brake;
        // Bullet's brake is an impulse cap per step.
        car.setBrake(b / static_cast<float>(n) * dt, i);
        const bool steered = vc.rear_steer ? !front : front;
        const float angle = steered ? (vc.rear_steer ? -steer_angle : steer_angle) : 0.0f;
        car.setSteeringValue(kSteerSign * glm::radians(angle), i);
    }
}

}  // namespace

void BulletScene::prepare_vehicle(VehicleRecord& v, float dt) {
    VehicleController& vc = *v.controller;
    RaycastVehicle& car = *v.vehicle;
    btRigidBody& rb = *v.body->rb;
    const int n = car.getNumWheels();
    apply_tuning(vc, car);

    const bool on = vc.switched_on && vc.enabled();
    VehicleController::Inputs in = on ? vc.gather_inputs() : VehicleController::Inputs{};
    in.throttle = std::clamp(finite_or_zero(in.throttle), 0.0f, 1.0f);
    in.brake = std::clamp(finite_or_zero(in.brake), 0.0f, 1.0f);
    in.steer = std::clamp(finite_or_zero(in.steer), -1.0f, 1.0f);

    const Vec3 forward = to_vec(rb.getWorldTransform().getBasis().getColumn(2));
    const Vec3 velocity = v.has_motion ? v.motion_velocity : to_vec(rb.getLinearVelocity());
    v.com_before = rb.getCenterOfMassPosition();
    const float forward_kmh = glm::dot(velocity, forward) * 3.6f;
    const float speed_kmh = glm::length(velocity) * 3.6f;

    const Pedals pedals =
        read_pedals(in.throttle, in.brake, in.handbrake, on, vc.idle_brake, forward_kmh, speed_kmh);
    const float force = engine_force(vc, pedals.drive, in.nitro, forward_kmh);
    const float top = std::max(0.1f, vc.top_speed_kmh);
    const float steer_scale = lerp(1.0f, std::clamp(vc.high_speed_steer, 0.0f, 1.0f),
                                   std::clamp(std::abs(forward_kmh) / top, 0.0f, 1.0f));
    const float target_angle = on ? in.steer * vc.max_steer_angle * steer_scale : 0.0f;
    vc.steer_angle_ = move_towards(vc.steer_angle_, target_angle, std::max(0.0f, vc.steer_speed) * dt);
    apply_to_wheels(vc, car, pedals, force, vc.steer_angle_, dt);

    // Holding still: remove the part of gravity along the ground, which tyre grip cannot resist
    // within one step (see the file header).
    int contacts = 0;
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& w = car.getWheelInfo(i);
        if (!w.m_raycastInfo.m_isInContact) continue;
        ++contacts;
        normal += w.m_raycastInfo.m_contactNormalWS;
    }
    v.holding = pedals.hold && contacts >= 2 && normal.length2() > 1e-6f;
    if (v.holding && v.body->body->use_gravity) {
        normal.normalize();
        const btVector3 g = to_bt(gravity);
        rb.setGravity(normal * g.dot(normal));
    }

    vc.reversing_ = pedals.reversing;
    vc.last_throttle_ = in.throttle;
    vc.last_brake_ = in.brake;
    vc.last_steer_ = in.steer;
    vc.last_nitro_ = in.nitro;
}

void BulletScene::finish_vehicle(VehicleRecord& v, float dt) {
    RaycastVehicle& car = *v.vehicle;
    const btRigidBody& rb = *v.body->rb;
    if (dt > 0) {
        v.motion_velocity = to_vec((rb.getCenterOfMassPosition() - v.com_before) / dt);
        v.has_motion = true;
    }
    for (int i = 0; i < car.getNumWheels(); ++i) {
        const btWheelInfo& w = car.getWheelInfo(i);
        if (!w.m_raycastInfo.m_isInContact) continue;
        const btVector3 rel = w.m_raycastInfo.m_contactPointWS - rb.getCenterOfMassPosition();
        const btVector3 vel = rb.getVelocityInLocalPoint(rel);
        const float along = vel.dot(rb.getWorldTransform().getBasis().getColumn(2));
        // Rolling angle in radians: 10 m/s for 0.02 s on a 0.4 m wheel adds 0.5. A wheel off the
        // ground keeps its angle.
        v.spin[static_cast<std::size_t>(i)] += along * dt / std::max(0.01f, w.m_wheelsRadius);
    }
}

void BulletScene::place_wheels() {
    for (auto& vp : vehicles_) {
        VehicleRecord& v = *vp;
        if (!v.vehicle) continue;
        VehicleController& vc = *v.controller;
        const GameObject& o = vc.game_object();
        if (!o.active_in_hierarchy()) continue;
        const Transform& t = o.transform();
        const Quat rot = t.rotation();
        const Vec3 pos = t.position();
        const Vec3 scale = t.lossy_scale();
        const std::size_t n = std::min(vc.wheel_objects.size(), v.spin.size());
        for (std::size_t i = 0; i < n; ++i) {
            GameObject* wheel = vc.wheel_objects[i].get();
            if (!wheel) continue;
            // Also true when another object is put in this slot, so its own rotation is captured
            // afresh.
            if (v.wheel_refs[i].get() != wheel) {
                // First sight of this wheel object: keep its authored rotation under the spin.
                v.wheel_base[i] = glm::inverse(rot) * wheel->transform().rotation();
                v.wheel_refs[i] = Ref<GameObject>(wheel);
            }
            const btWheelInfo& w = v.vehicle->getWheelInfo(static_cast<int>(i));
            const float length = w.m_raycastInfo.m_suspensionLength;
            // The wheel hangs below its mounting point along the vehicle's own down axis, so it
            // follows the body's tilt.
            const Vec3 centre = pos + rot * (vc.wheel_positions[i] * scale + Vec3(0, -length, 0));
            const bool front = w.m_bIsFrontWheel;
            const bool steered = vc.rear_steer ? !front : front;
            const float steer = steered ? (vc.rear_steer ? -vc.steer_angle_ : vc.steer_angle_) : 0.0f;
            const Quat turn = glm::angleAxis(glm::radians(steer), kUp);
            const Quat spin = glm::angleAxis(v.spin[i], kRight);
            wheel->transform().set_position(centre);
            // Applied right to left: authored rotation, roll about the axle, steering, then the
            // vehicle. With roll outside steering, a steered wheel would wobble as it turned.
            wheel->transform().set_rotation(rot * turn * spin * v.wheel_base[i]);
        }
    }
}

}  // namespace trackbed::engine::physics::detail
