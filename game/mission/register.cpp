// Schemas and process-wide state of the mission scene's components.
#include "game/mission/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/mission/GameCompleteScript.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/LevelsHandlerScript.hpp"
#include "game/mission/MissionClips.hpp"
#include "game/mission/ObjectivePanelScript.hpp"
#include "game/mission/ObjectiveScript.hpp"
#include "game/mission/PauseScript.hpp"
#include "game/mission/PausedScript.hpp"
#include "game/mission/TimeUpBar.hpp"
#include "game/mission/TimeUpScript.hpp"

namespace trackbed::game::mission {

// Binds each component class to a string name, with data members as fields and chosen methods as
// ops, through member pointers. The strings are independent of the C++ names: after a member is
// renamed its pointer must follow, while the string can stay as it was for whatever refers to it.
// Where static members have to be cleared, a function that does so is registered next to the
// class.
void register_types() {
    // The reference matters: entries added to a copy would not reach the shared registry.
    auto& registry = engine::reflect::Registry::instance();
    DeclareMissionClips();

    // The ops do not share one signature: ShowGameOver takes a text and FillerFun a number.
    // Changing a method's parameters therefore also changes what a call by name has to pass.
    registry.add<GamePlayScript>("GamePlayScript")
        .field("LevelTime", &GamePlayScript::LevelTime)
        .field("CompleteTimeText", &GamePlayScript::CompleteTimeText)
        .field("TimeText", &GamePlayScript::TimeText)
        .field("levelText", &GamePlayScript::levelText)
        .field("CashText", &GamePlayScript::CashText)
        .field("objText", &GamePlayScript::objText)
        .field("TotalCashText", &GamePlayScript::TotalCashText)
        .field("L_totalCash", &GamePlayScript::L_totalCash)
        .field("Controls", &GamePlayScript::Controls)
        .field("PauseDialouge", &GamePlayScript::PauseDialouge)
        .field("RateDialouge", &GamePlayScript::RateDialouge)
        .field("CompleteDialog", &GamePlayScript::CompleteDialog)
        .field("FailDialog", &GamePlayScript::FailDialog)
        .field("completeImg", &GamePlayScript::completeImg)
        .field("failedImg", &GamePlayScript::failedImg)
        .field("TruckControls", &GamePlayScript::TruckControls)
        .field("CraneControls", &GamePlayScript::CraneControls)
        .field("LifterControls", &GamePlayScript::LifterControls)
        .field("DiggerControls", &GamePlayScript::DiggerControls)
        .field("TrainControll", &GamePlayScript::TrainControll)
        .field("filler", &GamePlayScript::filler)
        .field("Loading", &GamePlayScript::Loading)
        .field("Env", &GamePlayScript::Env)
        .field("TimeUpDialouge", &GamePlayScript::TimeUpDialouge)
        .field("NoCashimage", &GamePlayScript::NoCashimage)
        .field("timeUpbar", &GamePlayScript::timeUpbar)
        .field("FailReasonText", &GamePlayScript::FailReasonText)
        .op("GameStartFun", &GamePlayScript::GameStartFun)
        .op("pausebuttonclicked", &GamePlayScript::pausebuttonclicked)
        .op("ResumeGame", &GamePlayScript::ResumeGame)
        .op("NextClicked", &GamePlayScript::NextClicked)
        .op("RestartClicked", &GamePlayScript::RestartClicked)
        .op("HomeClicked", &GamePlayScript::HomeClicked)
        .op("SkipLevelOfGame", &GamePlayScript::SkipLevelOfGame)
        .op("LikeClicked", &GamePlayScript::LikeClicked)
        .op("LaterClicked", &GamePlayScript::LaterClicked)
        .op("Add10Minutes", &GamePlayScript::Add10Minutes)
        .op("Add10MintsOnVideo", &GamePlayScript::Add10MintsOnVideo)
        .op("ShowRewardedAd", &GamePlayScript::ShowRewardedAd)
        .op("ShowTimeUpDialouge", &GamePlayScript::ShowTimeUpDialouge)
        .op("ShowTimeUpGameOver", &GamePlayScript::ShowTimeUpGameOver)
        .op("FillerFun", &GamePlayScript::FillerFun)
        .op("FillFillerBar", &GamePlayScript::FillFillerBar)
        .op("SandFun", &GamePlayScript::SandFun)
        .op("ShowText", &GamePlayScript::ShowText)
        .op("ShowGameComplete", &GamePlayScript::ShowGameComplete)
        .op("ShowGameOver", &GamePlayScript::ShowGameOver)
        .op("HideAllControls", &GamePlayScript::HideAllControls)
        .op("OK_Click", &GamePlayScript::OK_Click)
        .op("ShowAdGameComplete", &GamePlayScript::ShowAdGameComplete)
        .op("GameCompleteFun", &GamePlayScript::GameCompleteFun)
        .op("ShowAdGameOver", &GamePlayScript::ShowAdGameOver)
        .op("GameOverFun", &GamePlayScript::GameOverFun);
    // Statics belong to the class, so destroying a controller does not reset them. The function is
    // handed over here and not called by this code.
    engine::register_process_state("GamePlayScript", [] {
        GamePlayScript::GameStart = false;
        // A hurdle hit in pointScript sets this to true, and without the reset that value would
        // carry over into a later run in the same process.
        GamePlayScript::GameComplete = false;
        GamePlayScript::currentTime = 0.0f;
        // pointScript and TimeUpBar test this reference before they call the controller, so null
        // makes them skip those calls until it is set again.
        GamePlayScript::instance = nullptr;
    });

    registry.add<ObjectivePanelScript>("ObjectivePanelScript")
        .field("objectiveDial", &ObjectivePanelScript::objectiveDial)
        .field("ObjectiveText", &ObjectivePanelScript::ObjectiveText)
        .field("helpText", &ObjectivePanelScript::helpText)
        .op("ShowObjectiveText", &ObjectivePanelScript::ShowObjectiveText)
        .op("ShowAd", &ObjectivePanelScript::ShowAd);
    // The number and the instance are both class-wide and go back together, so an old objective
    // number does not stand beside an empty instance.
    engine::register_process_state("ObjectivePanelScript", [] {
        ObjectivePanelScript::objectiveno = 0;
        ObjectivePanelScript::instance = nullptr;
    });

    // GamePlayScript has a field named "Controls" too; this pointer leads to the member of
    // LevelsHandlerScript, so the two hold separate values.
    registry.add<LevelsHandlerScript>("LevelsHandlerScript")
        .field("Controls", &LevelsHandlerScript::Controls)
        .field("map", &LevelsHandlerScript::map)
        .field("Radar", &LevelsHandlerScript::Radar)
        .op("InitializeLevels", &LevelsHandlerScript::InitializeLevels);
    // Only the static needs this; the fields above belong to the single component and go with it.
    engine::register_process_state("LevelsHandlerScript",
                                   [] { LevelsHandlerScript::SelectedObject = nullptr; });

    registry.add<ObjectiveScript>("ObjectiveScript")
        .field("ObjDialouge", &ObjectiveScript::ObjDialouge)
        .field("controls", &ObjectiveScript::controls)
        .op("OKClicked", &ObjectiveScript::OKClicked);

    // "ResumeGame" is also an op of GamePlayScript. This one runs PauseScript's own method, so a
    // caller has to address the right component as well as the right name.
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
    // Left at true, the flag would still report a pause after the paused scene is gone.
    engine::register_process_state("PauseScript", [] { PauseScript::gamePaused = false; });

    // A separate class from PauseScript although the names differ by one letter. The order of
    // Ticks counts, since ActiveTick picks by position.
    registry.add<PausedScript>("PausedScript")
        .field("Ticks", &PausedScript::Ticks)
        .op("ActiveTick", &PausedScript::ActiveTick);

    // There are no ops because on_enable makes the choice itself, so both buttons have to be
    // assigned before the dialog becomes active.
    registry.add<TimeUpScript>("TimeUpScript")
        .field("CashBtn", &TimeUpScript::CashBtn)
        .field("VideoBtn", &TimeUpScript::VideoBtn);
    // As a field, Window can be given a value such as 0 in place of its default 60, which is why
    // TimeUpBar tests it before dividing.
    registry.add<TimeUpBar>("TimeUpBar").field("Window", &TimeUpBar::Window);

    // With neither fields nor ops, this entry only ties the name to the class.
    registry.add<GameCompleteScript>("GameCompleteScript");
}

}  // namespace trackbed::game::mission
