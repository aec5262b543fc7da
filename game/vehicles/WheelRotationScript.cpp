/*
 * Turns its object by a fixed local step per update, unscaled by time.
 */
#include "game/vehicles/WheelRotationScript.hpp"

#include "engine/core/transform.hpp"

namespace trackbed::game {

void WheelRotationScript::update() {
    transform().rotate_local({kDegreesPerFrame, 0.0f, 0.0f});
}

}  // namespace trackbed::game
