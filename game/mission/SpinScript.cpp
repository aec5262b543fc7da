#include "game/mission/SpinScript.hpp"

#include "engine/core/world.hpp"

namespace trackbed::game {

void SpinScript::update() { transform().rotate_local({0, DegreesPerSecond * world().time_state().delta_time, 0}); }

}  // namespace trackbed::game
