// The window's audio backend: an SDL2 audio device whose callback synthesises every playing voice of
// the mixer (engine/audio) and mixes them at their gains (source volume x listener volume). The mixer
// stays the one owner of what plays; this backend only follows its calls and its per-frame voice list.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/frontend/window/synth.hpp"

namespace trackbed::engine::frontend::window {

class SdlAudioBackend : public audio::AudioBackend {
  public:
    // Opens the default output device. nullptr, with a one-line reason, when there is none.
    static std::unique_ptr<SdlAudioBackend> open(std::string* why);
    ~SdlAudioBackend() override;

    void voice_started(const audio::Voice& voice) override;
    void voice_stopped(audio::VoiceId id) override;
    void voice_paused(audio::VoiceId id, bool paused) override;
    void voice_gain_changed(audio::VoiceId id, float gain) override;
    void update(const std::vector<audio::Voice>& voices) override;

    int sample_rate() const { return rate_; }

  private:
    struct Playing {
        ClipVoice synth;
        float gain;
        float pitch;
        bool paused;
    };
    explicit SdlAudioBackend(unsigned device, int rate, int channels);
    static void callback(void* self, unsigned char* stream, int bytes);
    void fill(float* out, int frames);
    void add(const audio::Voice& v);

    unsigned device_;
    int rate_;
    int channels_;
    std::map<audio::VoiceId, Playing> voices_;  // touched under the device lock only
    std::vector<float> scratch_;
};

}  // namespace trackbed::engine::frontend::window
