// SceneSwitch_Tovo: the start-up scene's one way out.
#include "game/progress/SceneSwitch_Tovo.hpp"

#include "engine/core/world.hpp"
#include "game/progress/SceneNames.hpp"

namespace trackbed::game {

void SceneSwitch_Tovo::start() {
    invoke("Switch", static_cast<float>(time));
}

void SceneSwitch_Tovo::Switch() {
    world().load_scene(SceneNames::MainMenu);
}

}  // namespace trackbed::game
