// A sound player on an object: its clip (music, engine noise) played, paused, stopped or looped, and
// one-shots that overlap whatever already plays (the sound effects). Sounds run in real time, so a
// sound keeps playing while the game is paused (time scale 0): the pause sound starts as the game
// freezes. A clip that does not loop, and every one-shot, ends by itself after its length divided by
// the pitch. Hiding the object or disabling the source stops all its sounds; play_on_awake starts the
// clip each time the source becomes enabled in an active object.
#pragma once

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"

namespace trackbed::engine::audio {

class AudioSource : public Component {
  public:
    ClipRef clip;
    float volume = 1.0f;  // 0..1 (values outside are clamped when mixed)
    float pitch = 1.0f;   // playback rate, at least 0.01
    bool loop = false;
    bool play_on_awake = true;
    bool mute = false;

    // Starts the clip from its beginning (restarting it when it plays). Nothing without a clip or while
    // the source is not active and enabled.
    void play();
    void stop();   // the clip and every one-shot
    void pause();  // the clip only; unpause() resumes it where it was
    void unpause();
    // Plays `one_shot` once at volume x volume_scale, overlapping any other sound of this source.
    void play_one_shot(const ClipRef& one_shot, float volume_scale = 1.0f);
    // The clip or a one-shot is audible (not paused).
    bool is_playing() const;
    // The clip has been paused and not resumed.
    bool is_paused() const;
    // Seconds into the clip (at pitch 1), 0 when it is not playing.
    double time() const;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};

// Marks where the player hears from (the camera). The listener volume is global: see mixer.hpp.
class AudioListener : public Component {};

}  // namespace trackbed::engine::audio
