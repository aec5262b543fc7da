// musicScript: keeps one music object across scene changes.
#include "game/progress/musicScript.hpp"

#include "engine/core/world.hpp"

namespace trackbed::game {

engine::Ref<musicScript> musicScript::instance;

void musicScript::awake() {
    if (instance && instance.get() != this) {
        world().destroy(&game_object());
        return;
    }
    instance = this;
    world().dont_destroy_on_load(&game_object());
}

void musicScript::on_destroy() {
    if (instance.get() == this) instance.reset();
}

}  // namespace trackbed::game
