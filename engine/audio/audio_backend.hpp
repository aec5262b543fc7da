// Where sounds go. The mixer tells its backend when a voice starts, stops, pauses or changes its gain,
// and once per frame hands it every playing voice with its mixed gain; the window's SDL backend
// synthesises and plays them, the silent backend only keeps track (headless runs and tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"

namespace trackbed::engine::audio {

using VoiceId = std::uint64_t;

// One sound playing: a source's clip or one of its one-shots.
struct Voice {
    VoiceId id = 0;
    Clip clip;           // a copy: the backend may synthesise it at any time
    std::string source;  // the scene path of the source's object (for messages and tests)
    float gain = 1.0f;   // effective volume 0..1: source volume x one-shot scale x listener volume
    float pitch = 1.0f;  // playback rate
    bool loop = false;
    bool one_shot = false;
    bool paused = false;
    double position = 0.0;  // seconds into the clip (at pitch 1), wrapped for loops
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void voice_started(const Voice& voice) = 0;
    virtual void voice_stopped(VoiceId id) = 0;
    virtual void voice_paused(VoiceId id, bool paused) = 0;
    virtual void voice_gain_changed(VoiceId id, float gain) = 0;
    // After the frame's changes: every live voice, in the order they started.
    virtual void update(const std::vector<Voice>& voices) = 0;
};

}  // namespace trackbed::engine::audio
