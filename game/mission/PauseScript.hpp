// The mission's pause dialog: resume, restart, home, and the choice of driving control scheme (on-screen
// buttons, steering wheel or tilt), stored in "Controls" and shown by three tick marks.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class PauseScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Pausedialouge;
    engine::Ref<engine::GameObject> ButtonsTick;
    engine::Ref<engine::GameObject> SteeringTick;
    engine::Ref<engine::GameObject> TiltTick;
    engine::Ref<engine::GameObject> Buttonss;  // the on-screen driving buttons
    engine::Ref<engine::GameObject> Steering;  // the on-screen steering wheel
    static bool gamePaused;                    // cleared at start, restart, home and resume; nothing reads it

    // Ticks the stored scheme; the driving controls keep the visibility the scene gives them.
    void start() override;

    void ResumeGame();      // time scale 1, dialog hidden
    void RestartGame();     // reloads the loaded scene by its build position at once; time scale 1
    void GoToHome();        // loads "MainMenu" at once; time scale 1
    void ButtonOption();    // "Controls" = 1
    void SelectSteering();  // "Controls" = 2
    void SelectTilt();      // "Controls" = 3
    // No caller in the game's code; scenes may call them by name.
    void ShowPauseDialouge();  // dialog shown, time scale 0
    void HidePauseDialouge();  // dialog hidden, time scale 1
};

}  // namespace trackbed::game
