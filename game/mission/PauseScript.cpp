// The pause dialog and the control scheme choice.
#include "game/mission/PauseScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"

namespace trackbed::game {

bool PauseScript::gamePaused = false;

void PauseScript::start() {
    gamePaused = false;
    switch (world().prefs().get_int(ProgressKeys::Controls, 0)) {
    case 1:
        engine::Log::info("Control 1");
        SetShown(TiltTick, false);
        SetShown(ButtonsTick, true);
        SetShown(SteeringTick, false);
        break;
    case 3:
        engine::Log::info("Control 3");
        SetShown(ButtonsTick, false);
        SetShown(SteeringTick, false);
        SetShown(TiltTick, true);
        break;
    case 2:
        engine::Log::info("Control 2");
        SetShown(ButtonsTick, false);
        SetShown(TiltTick, false);
        SetShown(SteeringTick, true);
        break;
    default:
        break;  // no scheme chosen yet: no tick
    }
}

void PauseScript::ResumeGame() {
    gamePaused = false;
    world().time().time_scale = 1.0f;
    SetShown(Pausedialouge, false);
}

void PauseScript::RestartGame() {
    world().load_scene(world().active_scene_index());
    world().time().time_scale = 1.0f;
    gamePaused = false;
    SetShown(Pausedialouge, false);
}

void PauseScript::GoToHome() {
    gamePaused = false;
    world().time().time_scale = 1.0f;
    world().load_scene(SceneNames::MainMenu);
}

void PauseScript::ButtonOption() {
    world().prefs().set_int(ProgressKeys::Controls, 1);
    SetShown(Buttonss, true);
    SetShown(ButtonsTick, true);
    SetShown(Steering, false);
    SetShown(TiltTick, false);
    SetShown(SteeringTick, false);
}

void PauseScript::SelectSteering() {
    world().prefs().set_int(ProgressKeys::Controls, 2);
    SetShown(Buttonss, false);
    SetShown(ButtonsTick, false);
    SetShown(Steering, true);
    SetShown(TiltTick, false);
    SetShown(SteeringTick, true);
}

void PauseScript::SelectTilt() {
    world().prefs().set_int(ProgressKeys::Controls, 3);
    SetShown(Buttonss, false);
    SetShown(ButtonsTick, false);
    SetShown(Steering, false);
    SetShown(SteeringTick, false);
    SetShown(TiltTick, true);
}

void PauseScript::ShowPauseDialouge() {
    SetShown(Pausedialouge, true);
    world().time().time_scale = 0.0f;
}

void PauseScript::HidePauseDialouge() {
    SetShown(Pausedialouge, false);
    world().time().time_scale = 1.0f;
}

}  // namespace trackbed::game
