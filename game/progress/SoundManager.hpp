// The scene's player of one-shot sound effects (mission failed, paused, complete). One per scene;
// Instance finds the loaded scene's manager again after a scene change.
#pragma once

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

namespace progress {
void register_types();
}

class SoundManager : public engine::Component {
  public:
    engine::audio::ClipRef failedClip;
    engine::audio::ClipRef pausedClip;
    engine::audio::ClipRef completeClip;

    static engine::Ref<SoundManager> instance;  // kept for the scene files' sake; nothing reads it

    // The manager of the loaded scene: the cached one while it lives, else the one the world holds now.
    static SoundManager* Instance();

    // The object's own audio source, taken when the component starts.
    engine::audio::AudioSource* audioSource() const { return audioSource_.get(); }

    // Plays the clip once on audioSource, over whatever already plays.
    void PlaySfx(const engine::audio::ClipRef& adclip);
    // The same, for a button or a timed call naming the clip ("clip:complete" or "complete").
    void PlaySfxNamed(const std::string& adclip);

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    friend void progress::register_types();  // resets the statics for a fresh run
    static engine::Ref<SoundManager> _instance;
    engine::Ref<engine::audio::AudioSource> audioSource_;
};

}  // namespace trackbed::game
