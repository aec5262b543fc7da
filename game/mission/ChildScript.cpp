/*
 * Forwards each collision to the parent, passing itself as the source; without a parent, nothing
 * happens.
 */
#include "game/mission/ChildScript.hpp"

#include "game/mission/ParentScript.hpp"

namespace trackbed::game {

void ChildScript::on_collision_enter(const engine::physics::Collision& /*collision*/) {
    if (ParentScript* parent = parentScript.get()) parent->CollisionDetected(this);
}

}  // namespace trackbed::game
