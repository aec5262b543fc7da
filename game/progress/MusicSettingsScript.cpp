// MusicSettingsScript: stores the choice, swaps the buttons and mutes or unmutes the menu music.
#include "game/progress/MusicSettingsScript.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/Shown.hpp"
#include "game/progress/musicScript.hpp"

namespace trackbed::game {
namespace {
// The music object's own source; muting keeps it running so that switching back on resumes at once.
void MuteMusic(bool mute) {
    musicScript* music = musicScript::Instance();
    if (!music) return;
    if (auto* source = music->get_component<engine::audio::AudioSource>()) source->mute = mute;
}
}  // namespace

void MusicSettingsScript::MusicClicked_ON() {
    SetObjectShown(musicOFF, true);
    SetObjectShown(musicOn, false);
    world().prefs().set_int(ProgressKeys::Music, 1);
    MuteMusic(false);
}

void MusicSettingsScript::MusicClicked_OFF() {
    SetObjectShown(musicOn, true);
    SetObjectShown(musicOFF, false);
    world().prefs().set_int(ProgressKeys::Music, 0);
    MuteMusic(true);
}

}  // namespace trackbed::game
