// The controller of one career mission: reads the chosen mission, holds the scene frozen until the
// objective is accepted, counts the time limit down (warning at one minute, ten more minutes for 500 cash
// or a video), and ends the mission once, as complete (500 cash, the next level unlocked) or as failed,
// with its banners and dialogs. Also the pause, rate and exit buttons (Next, Skip, Restart, Home).
//
// Index: statics and fields / lifecycle / start and countdown / ten more minutes / deliveries and
// messages / mission end / leaving / pause and rate.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class GamePlayScript : public engine::Component {
  public:
    // ---- fields, in the game's declared order ----
    std::vector<float> LevelTime;  // seconds per mission, by mission index; 27 entries
    static bool GameStart;         // the countdown runs
    static bool GameComplete;      // the mission has ended (complete or failed); task zones test it
    engine::Ref<engine::ui::Text> CompleteTimeText;  // result dialog: time left at completion
    engine::Ref<engine::ui::Text> TimeText;          // the running countdown
    engine::Ref<engine::ui::Text> levelText;         // "Level3"
    engine::Ref<engine::ui::Text> CashText;          // result dialog: cash earned
    engine::Ref<engine::ui::Text> objText;           // the message line of ShowText
    engine::Ref<engine::ui::Text> TotalCashText;     // total cash, set at start
    engine::Ref<engine::ui::Text> L_totalCash;       // total cash, set at start and after completion
    engine::Ref<engine::GameObject> Controls;        // the on-screen controls, hidden when the mission ends
    engine::Ref<engine::GameObject> PauseDialouge;
    engine::Ref<engine::GameObject> RateDialouge;
    engine::Ref<engine::GameObject> CompleteDialog;
    engine::Ref<engine::GameObject> FailDialog;
    engine::Ref<engine::GameObject> completeImg;  // banner before the complete dialog
    engine::Ref<engine::GameObject> failedImg;    // banner before the fail dialog
    engine::Ref<engine::GameObject> TruckControls;
    engine::Ref<engine::GameObject> CraneControls;
    engine::Ref<engine::GameObject> LifterControls;
    engine::Ref<engine::GameObject> DiggerControls;
    engine::Ref<engine::GameObject> TrainControll;   // kept for the scene; no operation uses it
    static float currentTime;                        // remaining seconds
    engine::Ref<engine::ui::Image> filler;           // the fill bar counted by SandFun
    static engine::Ref<GamePlayScript> instance;     // the loaded mission's controller, set when created
    engine::Ref<engine::GameObject> Loading;         // kept for the scene; no operation uses it
    engine::Ref<engine::GameObject> Env;             // the environment, switched on at start
    engine::Ref<engine::GameObject> TimeUpDialouge;  // one minute left
    engine::Ref<engine::GameObject> NoCashimage;     // not enough cash for ten more minutes
    engine::Ref<engine::ui::Image> timeUpbar;        // the bar on the time-up dialog
    // Optional: the fail dialog's line saying why the mission failed (time ran out, the player gave up).
    engine::Ref<engine::ui::Text> FailReasonText;

    static constexpr int kReward = 500;           // cash paid for a completed mission
    static constexpr int kExtraTimeCost = 500;    // cash for ten more minutes
    static constexpr float kExtraTime = 600.0f;   // seconds
    static constexpr float kWarningTime = 60.0f;  // seconds left when the time-up dialog shows

    // ---- lifecycle ----
    void awake() override;   // instance = this, time scale 1
    void start() override;   // reads the mission, freezes the scene (time scale 0), asks for an interstitial
    void update() override;  // the countdown

    // ---- called from the scene ----
    void GameStartFun();  // the countdown runs, time scale 1
    void pausebuttonclicked();
    void ResumeGame();  // time scale 1 only; the pause menu hides its dialog
    void NextClicked();
    void RestartClicked();
    void HomeClicked();
    void SkipLevelOfGame();
    void LikeClicked();
    void LaterClicked();
    void Add10Minutes();       // for 500 cash
    void Add10MintsOnVideo();  // the video option's grant
    void ShowRewardedAd();     // nothing: the scene asks for a video itself
    void ShowTimeUpDialouge();
    void ShowTimeUpGameOver();
    void FillerFun(float val);  // the time-up bar's fill amount

    // ---- used by vehicles and task zones ----
    void SandFun();  // one delivery on the controller's own bar; the tenth completes the mission
    void ShowText(std::string s);  // s in objText for 2 game seconds
    // The routine behind ShowText; may be started on the controller directly.
    engine::Routine ShowTextRoutine(std::string s);
    // Ends the mission as complete: 500 cash and the advance rule. Refused once the mission has ended.
    void ShowGameComplete();
    // Ends the mission as failed and hides the time-up dialog under it. FailReason kTimeRanOut or
    // kGaveUp picks the fail dialog's line (FailReasonText); other reasons leave the scene's line.
    // Refused once the mission has ended.
    void ShowGameOver(std::string FailReason);
    static constexpr const char* kTimeRanOut = "TimeRanOut";
    static constexpr const char* kGaveUp = "GaveUp";
    void HideAllControls();  // the four vehicle control sets
    void OK_Click();         // ends the checkpoint run (pointScript.over); a scene button calls it

    // ---- timed calls of the controller itself ----
    void FillFillerBar(float val);  // tween callback of the fill bar
    void ShowAdGameComplete();
    void GameCompleteFun();
    void ShowAdGameOver();
    void GameOverFun();

    // The mission index while the mission runs; Next and Skip move it on by one.
    int CurrentLevel() const { return currentLevel; }

  private:
    enum class Outcome { None, Complete, Failed };

    engine::Routine LeaveScene(std::string scene);
    // Starts the scene-leaving routine unless one already runs; false when it does.
    bool BeginLeaving(const char* operation);
    void SilenceVehicles();
    void StopMenuMusic();
    void SetText(const engine::Ref<engine::ui::Text>& text, std::string value);

    int sandCount = 0;
    int currentLevel = 0;
    bool lessTime = false;
    Outcome outcome_ = Outcome::None;
    bool leaving_ = false;
};

}  // namespace trackbed::game
