// Collider: registration with the physics world and the shape names of scene files.
#include "engine/physics/collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace trackbed::engine::physics {

// Finds the body a collider moves with, ties the collider's place in the physics world to its
// component's life, and turns shape names from scene files into enum values. The body lookup is
// cached against the world's hierarchy counter, so the walk up the parents is repeated only after
// that counter has moved. Registration happens in awake and is undone in on_destroy.
RigidBody* Collider::attached_rigidbody() const {
    // Every event asks, for each receiver; the answer only changes with the hierarchy.
    const std::uint64_t now = game_object().world().hierarchy_changes();
    // A null result is cached as well, so static geometry does not search its ancestors on each
    // call.
    if (attached_at_ != now) {
        attached_ = game_object().get_component_in_parent<RigidBody>();
        attached_at_ = now;
    }
    return attached_;
}

void Collider::awake() {
    physics(world()).add(*this);
}

void Collider::on_destroy() {
    // Looks the service up instead of calling physics(), which would create a new physics world
    // just to remove from it.
    if (PhysicsWorld* p = world().find_service<PhysicsWorld>()) p->remove(*this);
}

}  // namespace trackbed::engine::physics

namespace trackbed::engine::reflect {
void FieldCodec<physics::ColliderShape>::read(const nlohmann::json& j, physics::ColliderShape& v,
                                              ReadContext& ctx) {
    using physics::ColliderShape;
    static const std::pair<const char*, ColliderShape> shapes[] = {{"box", ColliderShape::Box},
                                                                   {"sphere", ColliderShape::Sphere},
                                                                   {"capsule", ColliderShape::Capsule},
                                                                   {"plane", ColliderShape::Plane}};
    if (j.is_string())
        for (const auto& [name, shape] : shapes)
            if (j.get<std::string>() == name) {
                v = shape;
                return;
            }
    // Reached for a non-string value or an unmatched name, with v left unchanged. The match is
    // case-sensitive: "Box" fails.
    ctx.fail("expected a collider shape (box, sphere, capsule, plane), got " + reflect::json_excerpt(j));
}
}  // namespace trackbed::engine::reflect
