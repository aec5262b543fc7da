/*
 * Computes the offset afresh from total game time, without adding up steps: at speed 0.5, 3
 * seconds give 1.5.
 */
#include "game/vehicles/AnimationOffSet.hpp"

#include "engine/core/world.hpp"

namespace trackbed::game {

void AnimationOffSet::start() {
    meshrenderer = get_component<engine::render::Shape>();
}

void AnimationOffSet::update() {
    if (auto* shape = meshrenderer.get())
        shape->texture_offset = {static_cast<float>(world().time().time) * scrollSpeedmove, 0.0f};
}

}  // namespace trackbed::game
