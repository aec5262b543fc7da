// musicScript: keeps one music object across scene changes.
#include "game/progress/musicScript.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

engine::Ref<musicScript> musicScript::instance;

void musicScript::awake() {
    if (instance && instance.get() != this) {
        world().destroy(&game_object());
        return;
    }
    instance = this;
    world().dont_destroy_on_load(&game_object());
    // The player's music switch holds across runs: the surviving music object starts muted when the
    // switch was left off (the menus still start the source, so switching on resumes at once).
    if (auto* source = get_component<engine::audio::AudioSource>())
        source->mute = world().prefs().get_int(ProgressKeys::Music, 1) == 0;
}

void musicScript::on_destroy() {
    if (instance.get() == this) instance.reset();
}

}  // namespace trackbed::game
