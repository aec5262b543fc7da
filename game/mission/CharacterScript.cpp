#include "game/mission/CharacterScript.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/mission/WorkerWalk.hpp"

namespace trackbed::game {

void CharacterScript::on_collision_enter(const engine::physics::Collision& collision) {
    // The vehicle's tag is on its body's object; the contact may be with one of its parts.
    const engine::GameObject* hitter =
        collision.rigidbody ? &collision.rigidbody->game_object() : collision.game_object;
    if (!hitter->compare_tag("Player") && !collision.game_object->compare_tag("Player")) return;
    for (auto* collider : game_object().get_components<engine::physics::Collider>())
        if (collider->shape == engine::physics::ColliderShape::Box) collider->set_enabled(false);
    if (auto* walk = get_component<WorkerWalk>()) walk->set_enabled(false);
}

}  // namespace trackbed::game
