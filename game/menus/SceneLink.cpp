/*
 * Reports the active scene to ScreenHistory on awake, which Back later relies on to choose between
 * an earlier screen and Fallback.
 */
#include "game/menus/SceneLink.hpp"

#include "engine/core/world.hpp"
#include "game/progress/ScreenHistory.hpp"

namespace trackbed::game {

void SceneLink::awake() {
    ScreenHistory::Arrived(world().active_scene());
}

void SceneLink::Open(std::string scene) {
    world().load_scene(scene);
}

void SceneLink::Back() {
    ScreenHistory::GoBack(world(), Fallback);
}

}  // namespace trackbed::game
