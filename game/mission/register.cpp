// Schemas and process-wide state of the mission scene's components.
#include "game/mission/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/mission/GameCompleteScript.hpp"
#include "game/mission/LevelsHandlerScript.hpp"
#include "game/mission/ObjectiveScript.hpp"
#include "game/mission/PauseScript.hpp"
#include "game/mission/PausedScript.hpp"
#include "game/mission/TimeUpScript.hpp"

namespace trackbed::game::mission {

void register_types() {
    auto& registry = engine::reflect::Registry::instance();

    registry.add<LevelsHandlerScript>("LevelsHandlerScript")
        .field("Controls", &LevelsHandlerScript::Controls)
        .field("map", &LevelsHandlerScript::map)
        .field("Radar", &LevelsHandlerScript::Radar)
        .op("InitializeLevels", &LevelsHandlerScript::InitializeLevels);
    engine::register_process_state("LevelsHandlerScript", [] { LevelsHandlerScript::SelectedObject = nullptr; });

    registry.add<ObjectiveScript>("ObjectiveScript")
        .field("ObjDialouge", &ObjectiveScript::ObjDialouge)
        .field("controls", &ObjectiveScript::controls)
        .op("OKClicked", &ObjectiveScript::OKClicked);

    registry.add<PauseScript>("PauseScript")
        .field("Pausedialouge", &PauseScript::Pausedialouge)
        .field("ButtonsTick", &PauseScript::ButtonsTick)
        .field("SteeringTick", &PauseScript::SteeringTick)
        .field("TiltTick", &PauseScript::TiltTick)
        .field("Buttonss", &PauseScript::Buttonss)
        .field("Steering", &PauseScript::Steering)
        .op("ResumeGame", &PauseScript::ResumeGame)
        .op("RestartGame", &PauseScript::RestartGame)
        .op("GoToHome", &PauseScript::GoToHome)
        .op("ButtonOption", &PauseScript::ButtonOption)
        .op("SelectSteering", &PauseScript::SelectSteering)
        .op("SelectTilt", &PauseScript::SelectTilt)
        .op("ShowPauseDialouge", &PauseScript::ShowPauseDialouge)
        .op("HidePauseDialouge", &PauseScript::HidePauseDialouge);
    engine::register_process_state("PauseScript", [] { PauseScript::gamePaused = false; });

    registry.add<PausedScript>("PausedScript").field("Ticks", &PausedScript::Ticks).op("ActiveTick", &PausedScript::ActiveTick);

    registry.add<TimeUpScript>("TimeUpScript")
        .field("CashBtn", &TimeUpScript::CashBtn)
        .field("VideoBtn", &TimeUpScript::VideoBtn);

    registry.add<GameCompleteScript>("GameCompleteScript");
}

}  // namespace trackbed::game::mission
