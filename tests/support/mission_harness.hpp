// The real GamePlay scene for mission tests, with stub "MainMenu" and "LevelSelection" scenes around it so
// that leaving a mission lands somewhere known whatever the menus' own scenes hold. Clicks go through the
// interface's hit testing, as a player's would.
#pragma once

#include <string>

#include "tests/support/harness.hpp"

namespace trackbed::game {
class GamePlayScript;
}
namespace trackbed::engine::physics {
class VehicleController;
}

namespace trackbed::testing {

// Marks the controls card of every vehicle kind the loaded scene's guides (a mission) or free roam's
// cards show as seen: a player who has met every vehicle, whose game no card pauses.
void mark_controls_cards_seen(engine::World& world);

class MissionSim : public Sim {
  public:
    // Build order: MainMenu, LevelSelection, GamePlay (the file from content/scenes with every template
    // of content/templates).
    MissionSim();

    // Checks every type, field, operation, path and binding of the GamePlay file; throws ContentError.
    void validate_gameplay() const;

    // Stores the career choice as the level selection does ("TrainCurrentMode", and "C_Level" in mode 1
    // or "TrainCurrentLevel" in mode 2) and loads GamePlay. The scene has woken; start() runs in the
    // first frame.
    void load_mission(int mode, int level);
    // Whether load_mission marks the mission's vehicles' controls cards as seen (so that none pauses
    // the mission); the cards' own tests clear it.
    bool controls_cards_seen = true;
    // load_mission, one frame (the scene starts and freezes), then the objective's START button.
    void start_mission(int mode, int level);

    // Clicks the button at `path`; a button that cannot be clicked fails the test with the reason.
    void click(const std::string& path);
    // The text of the Text at `path` (fails the test when there is none).
    std::string text(const std::string& path);
    float fill(const std::string& path);
    bool shown(const std::string& path);

    game::GamePlayScript& controller();
    // The vehicle the player drives now: the switched-on controller of the mission's current stage
    // (null before the objective is confirmed).
    engine::physics::VehicleController* driven_vehicle();
    float time_scale() { return world().time().time_scale; }
};

// Paths of the GamePlay scene the tests use.
namespace gameplay {
inline constexpr const char* kController = "/GamePlay";
inline constexpr const char* kMissions = "/Missions";
inline constexpr const char* kControls = "/Canvas/Controls";
inline constexpr const char* kPauseButton = "/Canvas/Controls/PauseButton";
inline constexpr const char* kTime = "/Canvas/HUD/TimerPanel/Time";
inline constexpr const char* kLevel = "/Canvas/HUD/Level";
inline constexpr const char* kCash = "/Canvas/HUD/CashPanel/Cash";
inline constexpr const char* kMessage = "/Canvas/HUD/Message";
inline constexpr const char* kTaskBar = "/Canvas/HUD/TaskBar/Fill";
inline constexpr const char* kMap = "/Canvas/HUD/Map";
inline constexpr const char* kRadar = "/RadarCamera";
inline constexpr const char* kObjective = "/DialogCanvas/ObjectiveDialog";
inline constexpr const char* kObjectiveText = "/DialogCanvas/ObjectiveDialog/Panel/Objective";
inline constexpr const char* kStart = "/DialogCanvas/ObjectiveDialog/Panel/OKButton";
inline constexpr const char* kTimeUp = "/DialogCanvas/TimeUpDialog";
inline constexpr const char* kTimeUpCash = "/DialogCanvas/TimeUpDialog/CashButton";
inline constexpr const char* kTimeUpVideo = "/DialogCanvas/TimeUpDialog/VideoButton";
inline constexpr const char* kNoCash = "/DialogCanvas/NoCash";
inline constexpr const char* kPause = "/DialogCanvas/PauseDialog";
inline constexpr const char* kHelpText = "/DialogCanvas/PauseDialog/Panel/Help";
inline constexpr const char* kCompleteBanner = "/DialogCanvas/CompleteBanner";
inline constexpr const char* kFailedBanner = "/DialogCanvas/FailedBanner";
inline constexpr const char* kComplete = "/DialogCanvas/CompleteDialog";
inline constexpr const char* kCompleteReward = "/DialogCanvas/CompleteDialog/Panel/Reward/Value";
inline constexpr const char* kCompleteTime = "/DialogCanvas/CompleteDialog/Panel/TimeLeft/Value";
inline constexpr const char* kCompleteTotal = "/DialogCanvas/CompleteDialog/Panel/TotalCash/Value";
inline constexpr const char* kRate = "/DialogCanvas/CompleteDialog/RateDialog";
inline constexpr const char* kFail = "/DialogCanvas/FailDialog";
}  // namespace gameplay

}  // namespace trackbed::testing
