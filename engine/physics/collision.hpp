// What a collision-enter event and a ray query report. Pointers in them are valid for the call that
// receives them (an event) or until the end of the frame (a query result); keep a Ref to hold on longer.
#pragma once

#include "engine/core/math.hpp"

namespace trackbed::engine {
class GameObject;
}

namespace trackbed::engine::physics {

class Collider;
class RigidBody;

// Passed to on_collision_enter of the components on each side of a new contact, describing the other side.
struct Collision {
    Collider* collider = nullptr;       // the other collider (never null)
    GameObject* game_object = nullptr;  // the other collider's object
    RigidBody* rigidbody = nullptr;     // the body the other collider belongs to, or null for static geometry
    // The other side's velocity minus this side's, just before the step that made the contact (m/s).
    Vec3 relative_velocity{0, 0, 0};
    Vec3 point{0, 0, 0};   // a contact point in world space (the deepest one)
    Vec3 normal{0, 1, 0};  // unit, pointing from the other collider towards this one
};

// Which hits a ray query skips beyond its layer mask: the body it is cast from, and loose pieces (dynamic
// bodies lighter than min_body_mass kg), which a camera may pass through without hiding anything.
struct RayFilter {
    const RigidBody* ignore_body = nullptr;
    float min_body_mass = 0.0f;
    // Against the world as the last physics step left it, without taking in this frame's changes
    // first: a query outside the physics (a camera's) then leaves the next step exactly as it was.
    bool as_of_last_step = false;
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* game_object = nullptr;  // the hit collider's object
    RigidBody* rigidbody = nullptr;     // null for static geometry
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0.0f;  // metres from the ray's origin
};

}  // namespace trackbed::engine::physics
