// A collision volume on an object: a box, sphere, capsule or (static only) infinite plane, solid or a
// trigger. Without a RigidBody on the object or an ancestor it is static geometry; otherwise it moves
// with the nearest such body and, if solid, becomes part of that body's compound shape. The world size
// follows the object's scale (box: size * scale; sphere: radius * largest axis; capsule: radius * the
// larger of x and z, height * y).
//
// Events (delivered after each fixed step, see physics_world.hpp for the order and the rules): a
// trigger reports enter / stay (every fixed step while overlapping) / exit; two solid colliders report
// collision enter when they first touch. Each goes to every component of the collider's own object
// and, when the collider belongs to a body on an ancestor, to the components of that body's object.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::physics {

class RigidBody;
namespace detail {
class BulletScene;
}

// Written "box", "sphere", "capsule" or "plane" in scene files.
enum class ColliderShape { Box, Sphere, Capsule, Plane };

class Collider : public Component {
  public:
    ColliderShape shape = ColliderShape::Box;
    Vec3 size{1, 1, 1};    // box: full extents in metres, before the object's scale
    float radius = 0.5f;   // sphere and capsule, metres
    float height = 2.0f;   // capsule: total height along the local y axis, caps included, metres
    Vec3 center{0, 0, 0};  // offset of the shape in the object's local frame (scaled with it)
    // A trigger reports overlaps and never pushes anything. The plane is a solid half-space below
    // the object's local xz plane (its normal is the object's up) and never moves with a body.
    bool is_trigger = false;
    float friction = 0.6f;    // 0..1 and more; the product of both sides' values is used
    float bounciness = 0.0f;  // 0 (no bounce) .. 1

    // The body this collider moves with (this object's or the nearest ancestor's), or null: static.
    RigidBody* attached_rigidbody() const;
    // Axis-aligned bounds in world space as the physics world last saw them (after the latest step
    // or query); both zero before the collider has taken part in a step.
    Vec3 bounds_min() const { return bounds_min_; }
    Vec3 bounds_max() const { return bounds_max_; }

    void awake() override;
    void on_destroy() override;

  private:
    friend class detail::BulletScene;
    Vec3 bounds_min_{0, 0, 0};
    Vec3 bounds_max_{0, 0, 0};
    // attached_rigidbody() as found at the world's hierarchy_changes() `attached_at_`.
    mutable RigidBody* attached_ = nullptr;
    mutable std::uint64_t attached_at_ = ~std::uint64_t{0};
};

}  // namespace trackbed::engine::physics

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<physics::ColliderShape> {
    static void read(const nlohmann::json& j, physics::ColliderShape& v, ReadContext& ctx);
    static void copy(const physics::ColliderShape& s, physics::ColliderShape& d, const Remap&) { d = s; }
};
}  // namespace trackbed::engine::reflect
