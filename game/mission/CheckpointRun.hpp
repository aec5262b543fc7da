// The checkpoint run's own display in free roam: driving through the start gate starts a run (and
// clears the previous run's end, so every run counts), the clock runs on the run's banner, and the end
// that the vehicle's pointScript reports shows there: through the finish arch, or out on a hurdle.
#pragma once

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class CheckpointRun : public engine::Component {
  public:
    engine::Ref<engine::GameObject> StartGate;  // the run starts when the player's body comes this close
    float StartRadius = 6.0f;                   // metres, on the ground plane
    engine::Ref<engine::GameObject> Banner;     // shown while a run goes on and for a while after
    engine::Ref<engine::ui::Text> StatusText;
    engine::Ref<engine::audio::AudioSource> StartSound;
    engine::Ref<engine::audio::AudioSource> WinSound;
    float ResultSeconds = 5.0f;  // game seconds the result stays up

    void start() override;
    void update() override;

    bool Running() const { return running_; }
    float Elapsed() const { return elapsed_; }

  private:
    void Show(std::string text);

    bool running_ = false;
    bool inside_start_ = false;
    float elapsed_ = 0.0f;
    float result_left_ = 0.0f;
};

}  // namespace trackbed::game
