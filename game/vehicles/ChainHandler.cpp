/*
 * Slides the shape's texture along its first axis; with no controller the speed counts as 0, so
 * the offset is written as 0.
 */
#include "game/vehicles/ChainHandler.hpp"

#include "engine/core/world.hpp"

namespace trackbed::game {

void ChainHandler::start() {
    meshrenderer = get_component<engine::render::Shape>();
}

void ChainHandler::update() {
    auto* shape = meshrenderer.get();
    if (!shape) return;
    const float speed = cantroller ? cantroller->speed() : 0.0f;
    const auto t = static_cast<float>(world().time().time);
    shape->texture_offset = {t * speed * kScale, 0.0f};
}

}  // namespace trackbed::game
