// The checkpoint component on the player's vehicle: the end point (a trigger tagged "Finish") and the
// hurdles (solid bodies tagged "hurdle") end a run once; `over` stays set across scenes until
// GameOverCall clears it. The runs are free roam's (its checkpoint run, CheckpointRun): no mission has a
// "Finish" trigger or hurdles, so the calls to the mission controller below act only if one ever does.
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class GamePlayScript;

class pointScript : public engine::Component {
  public:
    // How the latest run ended; read by the run's own display (CheckpointRun).
    enum class End { None, Finish, Hurdle };

    static bool over;      // the run has ended; guards both events
    static bool timlimit;  // kept for the scene; nothing reads it
    static End lastEnd;
    engine::Ref<engine::GameObject> StuntFailedDialouge;  // kept for the scene; nothing reads it
    engine::Ref<engine::ui::Image> videoBar;              // kept for the scene; nothing reads it
    engine::Ref<engine::GameObject> VideoBTN;             // kept for the scene; nothing reads it

    void on_enable() override;
    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_collision_enter(const engine::physics::Collision& collision) override;
    // Ends a run that is over as a failed mission (where a mission runs) and clears `over`.
    void GameOverCall();

  private:
    engine::Ref<engine::audio::AudioSource> ad1;  // "checkPointSoundEffect"
    engine::Ref<engine::audio::AudioSource> ad2;  // "winerSoundEffect"
    engine::Ref<engine::audio::AudioSource> ad3;  // "LoseAudioEffect", played on a hurdle hit
    int nextPoint = 0;
    engine::Ref<GamePlayScript> gm;
    engine::Ref<engine::GameObject> final;
    engine::Ref<engine::GameObject> character;
};

}  // namespace trackbed::game
