// The synthesiser behind the window's sound: turns one playing voice of a clip description (waveform,
// notes with pitch slides, attack and release) into samples. No SDL here, so it is tested on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/clip.hpp"

namespace trackbed::engine::frontend::window {

class ClipVoice {
  public:
    // `start_seconds`: where in the clip to begin (at pitch 1), wrapped for a looping clip.
    ClipVoice(const audio::Clip& clip, double start_seconds, bool loop);

    // Adds `frames` mono samples at `rate` Hz to `out`. `pitch` scales both the frequency and the speed
    // through the notes (an engine hum follows the vehicle's speed this way); `gain` 0..1 is reached over
    // a few milliseconds so that a change of volume does not click.
    void mix(float* out, int frames, int rate, float pitch, float gain);

    // Fades out over a few milliseconds, then reports finished (a stop without a click).
    void stop();
    bool stopping() const { return stopping_; }
    // Past the end of a non-looping clip, or faded out after stop().
    bool finished() const { return finished_; }
    double position() const { return position_; }

  private:
    float oscillator(float frequency, int rate);

    audio::Clip clip_;
    std::vector<double> note_starts_;
    double duration_ = 0;
    double position_ = 0;  // seconds into the clip at pitch 1
    double phase_ = 0;     // 0..1 of the waveform's cycle
    float gain_ = -1;      // current gain; -1 until the first mix (which starts at its target)
    bool loop_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    std::uint32_t noise_state_ = 0x9e3779b9u;
    float noise_hold_ = 0, noise_smooth_ = 0;
};

}  // namespace trackbed::engine::frontend::window
