// Every sound of the world: the voices of the audio sources, the global listener volume (0..1, it scales
// every sound and outlives scene changes) and the global pause. A world service (audio::mixer(world));
// its backend is a SilentBackend until the window installs its own.
//
// Time: voices advance by the real frame time at the start of each frame (so a sound started during a
// frame is heard for the whole of the next one); gains are mixed again after rendering, and the
// backend gets the frame's voices then.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"

namespace trackbed::engine::audio {

class AudioSource;
class SilentBackend;

class Mixer : public System {
  public:
    Mixer();
    ~Mixer() override;

    // 0..1; NaN reads 0. Takes effect on every playing voice at once.
    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float volume);
    // Pauses (or resumes) every voice: nothing advances or is heard while paused.
    void pause_all(bool paused);
    bool all_paused() const { return paused_; }

    // Replaces the backend; voices that are playing start again on the new one where they are.
    void set_backend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The backend when it is the silent one (headless), else nullptr.
    SilentBackend* silent();

    // Live voices, in start order.
    const std::vector<Voice>& voices() const { return voices_; }

    // Used by AudioSource.
    VoiceId start(AudioSource& source, const Clip& clip, float volume_scale, bool loop, bool one_shot);
    void stop(VoiceId id);
    void stop_all_of(const AudioSource& source);
    // Pauses one voice (the source's pause); the voice is silent while this or pause_all holds it.
    void set_paused(VoiceId id, bool paused);
    // Paused by its source (not counting pause_all).
    bool source_paused(VoiceId id) const;
    bool playing(VoiceId id) const;
    const Voice* find(VoiceId id) const;
    // Voices of the source: the clip's voice is the one that is not a one-shot.
    std::vector<const Voice*> voices_of(const AudioSource& source) const;

    // Recomputes every voice's gain from its source and the listener volume, telling the backend of
    // changes.
    void remix();

    void begin_frame(World& world) override;
    void late(World& world) override;

  private:
    struct Owner {
        VoiceId id;
        Ref<AudioSource> source;
        const AudioSource* key;
        float volume_scale;
        bool own_paused = false;
    };
    float gain_for(const AudioSource& source, float volume_scale) const;
    void erase(std::size_t index);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Owner> owners_;  // parallel to voices_
    VoiceId next_id_ = 1;
    float listener_volume_ = 1.0f;
    bool paused_ = false;
};

// The world's mixer, created on first use.
Mixer& mixer(World& world);

}  // namespace trackbed::engine::audio
