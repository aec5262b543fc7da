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
engine::audio::AudioSource* MusicSource() {
    musicScript* music = musicScript::Instance();
    return music ? music->get_component<engine::audio::AudioSource>() : nullptr;
}

void MuteMusic(bool mute) {
    if (auto* source = MusicSource()) source->mute = mute;
}
}  // namespace

void MusicSettingsScript::on_enable() {
    const engine::audio::AudioSource* source = MusicSource();
    if (!source) return;  // no music object yet: the scene's own picture stands
    SetObjectShown(musicOn, source->mute);
    SetObjectShown(musicOFF, !source->mute);
}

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
