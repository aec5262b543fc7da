#include "game/menus/SceneLink.hpp"

#include "engine/core/world.hpp"

namespace trackbed::game {

void SceneLink::Open(std::string scene) {
    world().load_scene(scene);
}

}  // namespace trackbed::game
