/*
 * Multiplies the rate by delta_time, so the turning speed does not depend on frame rate.
 */
#include "game/menus/TurningStand.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace trackbed::game {

void TurningStand::update() {
    transform().rotate_local({0.0f, degreesPerSecond * world().time().delta_time, 0.0f});
}

}  // namespace trackbed::game
