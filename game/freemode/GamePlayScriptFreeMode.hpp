// The free-roam controller: creates the vehicle chosen in the garage, counts a three-minute timer down
// (ten more minutes for 500 cash once it has run out), and owns the pause, restart and home buttons. The
// vehicles' free-roam components show their own control panel through it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class GamePlayScriptFreeMode : public engine::Component {
  public:
    // ---- fields, in the game's declared order ----
    static bool GameStart;                     // the timer runs
    static bool GameComplete;                  // the timer has run out
    engine::Ref<engine::GameObject> Controls;  // kept for the scene; no operation uses it
    engine::Ref<engine::GameObject> PauseDialouge;
    engine::Ref<engine::GameObject> TruckControls;
    engine::Ref<engine::GameObject> CraneControls;
    engine::Ref<engine::GameObject> LifterControls;
    engine::Ref<engine::GameObject> DiggerControls;
    static engine::Ref<GamePlayScriptFreeMode> instance;  // set when the object is created
    engine::Ref<engine::GameObject> Loading;              // shown while leaving
    engine::Ref<engine::GameObject> Env;                  // the site, switched on at start
    engine::Ref<engine::GameObject> NoCashimage;
    engine::Ref<engine::ui::Text> TimeText;
    engine::Ref<engine::GameObject> TimeUpDialouge;
    // The garage's vehicles by "SelectedVehicle": inactive objects of the scene, each copied as it
    // stands (position, rotation, set-up) when it is chosen.
    std::vector<engine::Ref<engine::GameObject>> Vehicles;
    // The vehicle-following camera, pointed at the created vehicle.
    engine::Ref<engine::physics::VehicleCamera> CarCamera;

    static constexpr float kRoamTime = 180.0f;   // seconds
    static constexpr int kExtraTimeCost = 500;   // cash for ten more minutes
    static constexpr float kExtraTime = 600.0f;  // seconds
    static constexpr float kLeaveDelay = 4.0f;   // game seconds of the loading screen

    void awake() override;   // instance, time scale 1, the timer full, the chosen vehicle created
    void start() override;   // the site on, the volume, the timer running
    void update() override;  // the timer

    // ---- called from the scene ----
    void HideAllControls();      // the four vehicle control sets
    void DriveVehicleOnVideo();  // the scene's FreeModeScript takes over the offered vehicle after a video
    // Once the time is up: 500 cash buys ten minutes and starts the timer again; less shows the notice.
    void Add10Minutes();
    void ShowRewardedAd();  // nothing: the scene asks for a video itself
    void pausebuttonclicked();
    void ResumeGame();  // time scale 1 only; the pause dialog hides itself
    void RestartClicked();
    void HomeClicked();

    // The vehicle created at start (empty in a scene without vehicles).
    engine::GameObject* CreatedVehicle() const { return created_.get(); }
    float RemainingTime() const { return currentTime; }

  private:
    engine::Routine LeaveScene(std::string scene);
    void Leave(const char* operation, std::string_view scene);
    void CreateChosenVehicle();

    float currentTime = kRoamTime;
    bool lessTime = false;  // kept for the scene's history; no operation uses it
    bool leaving_ = false;
    engine::Ref<engine::GameObject> created_;
};

}  // namespace trackbed::game
