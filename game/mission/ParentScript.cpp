/*
 * Logs one line per reported child collision, whichever child it was.
 */
#include "game/mission/ParentScript.hpp"

#include "engine/core/log.hpp"

namespace trackbed::game {

void ParentScript::CollisionDetected(ChildScript* /*childScript*/) {
    engine::Log::info("child collided");
}

}  // namespace trackbed::game
