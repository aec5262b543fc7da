// MissionClips: a rising fanfare for a completed mission, a falling line for a failed one, a soft blip for
// the pause button.
#include "game/mission/MissionClips.hpp"

#include "engine/audio/clip.hpp"

namespace trackbed::game {

void DeclareMissionClips() {
    using engine::audio::Clip;
    using engine::audio::Note;
    using engine::audio::Waveform;
    constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f;
    constexpr float G4 = 392.0f, Eb4 = 311.13f, C4 = 261.63f;

    Clip complete;
    complete.name = "mission_complete";
    complete.wave = Waveform::Square;
    complete.volume = 0.5f;
    complete.attack = 0.01f;
    complete.release = 0.05f;
    complete.notes = {Note{C5, C5, 0.12f}, Note{E5, E5, 0.12f}, Note{G5, G5, 0.12f}, Note{C6, C6, 0.45f}};
    engine::audio::clips().add(complete);

    Clip failed;
    failed.name = "mission_failed";
    failed.wave = Waveform::Triangle;
    failed.volume = 0.6f;
    failed.attack = 0.01f;
    failed.release = 0.08f;
    failed.notes = {Note{G4, G4, 0.25f}, Note{Eb4, Eb4, 0.25f}, Note{C4, C4 * 0.9f, 0.6f}};
    engine::audio::clips().add(failed);

    Clip pause;
    pause.name = "pause";
    pause.wave = Waveform::Sine;
    pause.volume = 0.5f;
    pause.attack = 0.003f;
    pause.release = 0.03f;
    pause.notes = {Note{880.0f, 660.0f, 0.08f}};
    engine::audio::clips().add(pause);
}

}  // namespace trackbed::game
