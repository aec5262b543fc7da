// MenuClips: a cheerful square-wave loop in C major for the menus and a short click.
#include "game/progress/MenuClips.hpp"

#include "engine/audio/clip.hpp"

namespace trackbed::game {

void DeclareMenuClips() {
    using engine::audio::Clip;
    using engine::audio::Note;
    using engine::audio::Waveform;
    constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, G4 = 392.0f, A4 = 440.0f, B4 = 493.88f,
                    C5 = 523.25f;
    constexpr float q = 0.25f;  // seconds: an eighth note at 120 beats per minute
    Clip music;
    music.name = "menu_music";
    music.wave = Waveform::Square;
    music.volume = 0.35f;
    music.attack = 0.01f;
    music.release = 0.06f;
    const float melody[][2] = {{C4, q}, {E4, q}, {G4, q}, {C5, q * 2}, {G4, q}, {E4, q},  {F4, q},  {A4, q},
                               {C5, q}, {A4, q * 2}, {F4, q}, {D4, q}, {G4, q},  {B4, q},  {D4, q},  {G4, q * 2},
                               {F4, q}, {E4, q}, {D4, q}, {C4, q * 2}, {0, q},  {C4, q}, {E4, q},  {C4, q * 2}};
    for (const auto& n : melody) music.notes.push_back(Note{n[0], n[0], n[1]});
    engine::audio::clips().add(music);

    Clip click;
    click.name = "click";
    click.wave = Waveform::Triangle;
    click.volume = 0.6f;
    click.attack = 0.002f;
    click.release = 0.02f;
    click.notes = {Note{1200.0f, 700.0f, 0.05f}};
    engine::audio::clips().add(click);
}

}  // namespace trackbed::game
