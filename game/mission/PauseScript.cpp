// The pause dialog and the control scheme choice.
#include "game/mission/PauseScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/prefs/store.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"

namespace trackbed::game {

bool PauseScript::gamePaused = false;

namespace {
// The scheme reaches every vehicle of the scene (the parked ones too, for the stage that comes next).
void ApplyScheme(engine::World& world, int scheme) {
    for (auto* vehicle : world.find_objects_of_type<engine::physics::VehicleController>(true))
        vehicle->set_control_scheme(scheme);
}
}  // namespace

void PauseScript::start() {
    gamePaused = false;
    const int scheme = world().prefs().get_int(ProgressKeys::Controls, 0);
    // The controls on screen follow the stored scheme from the start (the steering wheel of a player who
    // chose it last time), and the vehicles steer by it.
    if (scheme >= 1 && scheme <= 3) {
        SetShown(Buttonss, scheme == 1);
        SetShown(Steering, scheme == 2);
    }
    ApplyScheme(world(), scheme);
    switch (scheme) {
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
            // No scheme chosen yet (or an unknown value): the vehicles steer with the buttons, and the
            // dialog ticks the scheme in use.
            SetShown(ButtonsTick, true);
            SetShown(SteeringTick, false);
            SetShown(TiltTick, false);
            break;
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
    ApplyScheme(world(), 1);
    SetShown(Buttonss, true);
    SetShown(ButtonsTick, true);
    SetShown(Steering, false);
    SetShown(TiltTick, false);
    SetShown(SteeringTick, false);
}

void PauseScript::SelectSteering() {
    world().prefs().set_int(ProgressKeys::Controls, 2);
    ApplyScheme(world(), 2);
    SetShown(Buttonss, false);
    SetShown(ButtonsTick, false);
    SetShown(Steering, true);
    SetShown(TiltTick, false);
    SetShown(SteeringTick, true);
}

void PauseScript::SelectTilt() {
    world().prefs().set_int(ProgressKeys::Controls, 3);
    ApplyScheme(world(), 3);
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
