/*
 * Destroys its own object once BucketScript::Scoop returns true for the entering collider;
 * otherwise the piece stays.
 */
#include "game/freemode/BucketScriptFreeMode.hpp"

#include "engine/core/world.hpp"
#include "game/vehicles/BucketScript.hpp"

namespace trackbed::game {

void BucketScriptFreeMode::on_trigger_enter(engine::physics::Collider& other) {
    if (BucketScript::Scoop(*this, other, sandParticles)) world().destroy(&game_object());
}

}  // namespace trackbed::game
