// The free-roam controller.
#include "game/freemode/GamePlayScriptFreeMode.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/prefs/store.hpp"
#include "game/freemode/FreeModeScript.hpp"
#include "game/menus/MessageCard.hpp"
#include "game/mission/MinuteSeconds.hpp"
#include "game/progress/CashPayment.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"
#include "game/progress/Shown.hpp"
#include "game/progress/SoundManager.hpp"
#include "game/progress/TestDrive.hpp"

namespace trackbed::game {

bool GamePlayScriptFreeMode::GameStart = false;
bool GamePlayScriptFreeMode::GameComplete = false;
engine::Ref<GamePlayScriptFreeMode> GamePlayScriptFreeMode::instance;

void GamePlayScriptFreeMode::awake() {
    instance = this;
    world().time().time_scale = 1.0f;
    currentTime = kRoamTime;
    CreateChosenVehicle();
}

void GamePlayScriptFreeMode::CreateChosenVehicle() {
    if (Vehicles.empty()) return;
    auto& store = world().prefs();
    const std::optional<int> on_test = TestDrive::Vehicle();
    // The vehicle on test is driven without being owned; the choice it displaced is stored again at once.
    // A test drive cut short before it got here left its mark in the store: that is put back the same way.
    TestDrive::PutBackChoice(store,
                             on_test ? std::optional<int>(TestDrive::ReplacedSelection()) : std::nullopt);
    const int stored = on_test ? *on_test : store.get_int(ProgressKeys::SelectedVehicle, 0);
    int chosen = stored;
    // The garage writes only 0..5; a store edited by hand must not index past the scene's vehicles.
    if (stored < 0 || static_cast<std::size_t>(stored) >= Vehicles.size()) {
        engine::Log::error("GamePlayScriptFreeMode: stored \"SelectedVehicle\" " + std::to_string(stored) +
                           " names no vehicle of this scene (0.." + std::to_string(Vehicles.size() - 1) +
                           "); driving vehicle 0");
        chosen = 0;
    }
    const engine::GameObject* original = Vehicles[static_cast<std::size_t>(chosen)].get();
    if (!original) return;
    engine::GameObject* copy = world().instantiate(*original);
    copy->set_active(true);
    created_ = copy;
    if (auto* camera = CarCamera.get())
        camera->set_target(copy->get_component<engine::physics::VehicleController>());
}

void GamePlayScriptFreeMode::start() {
    SetObjectShown(Env, true);
    if (auto* mixer = world().find_service<engine::audio::Mixer>())
        mixer->set_listener_volume(world().prefs().get_float(ProgressKeys::Sound));
    GameStart = true;
    GameComplete = false;
}

void GamePlayScriptFreeMode::update() {
    if (!GameStart || GameComplete) return;
    if (currentTime > 0.0f) {
        currentTime -= world().time().delta_time;
        if (auto* text = TimeText.get()) text->text = ToMinuteSeconds(currentTime);
    } else if (TestDrive::Vehicle()) {
        // A test drive ends with its time: no more time is sold for a vehicle on test; back to the garage,
        // which shows the vehicle and offers it.
        GameComplete = true;
        TestDrive::Finish();
        engine::Log::info("GamePlayScriptFreeMode: the test drive is over");
        Leave("the test drive's end", SceneNames::Garage);
    } else {
        SetObjectShown(TimeUpDialouge, true);
        GameComplete = true;
    }
}

void GamePlayScriptFreeMode::HideAllControls() {
    SetObjectShown(TruckControls, false);
    SetObjectShown(CraneControls, false);
    SetObjectShown(LifterControls, false);
    SetObjectShown(DiggerControls, false);
}

void GamePlayScriptFreeMode::DriveVehicleOnVideo() {
    if (auto* roam = world().find_object_of_type<FreeModeScript>()) roam->SelectVehicleOnVideo();
}

void GamePlayScriptFreeMode::Add10Minutes() {
    // Short of the price, the answer is the garage's: a card that says so and leads to the store (the
    // small notice at the foot of the screen went unseen behind the time-up dialog).
    if (world().prefs().get_int(ProgressKeys::Cash, 0) < kExtraTimeCost) {
        engine::Ref<GamePlayScriptFreeMode> self = this;
        MessageCard::Show(world(),
                          "Not enough cash: ten more minutes cost " + std::to_string(kExtraTimeCost) +
                              ". Finish missions or watch videos in the store.",
                          {{"OK", {}}, {"STORE", [self] {
                                            if (GamePlayScriptFreeMode* roam = self.get())
                                                roam->Leave("the store button", SceneNames::Store);
                                        }}});
        return;
    }
    if (!PayCashOrShowNotice(*this, NoCashimage, kExtraTimeCost)) return;
    // The time bought is added and the stopped timer runs again: taking the cash and leaving the timer
    // at its end would sell nothing.
    currentTime += kExtraTime;
    GameComplete = false;
    SetObjectShown(TimeUpDialouge, false);
}

void GamePlayScriptFreeMode::ShowRewardedAd() {}

void GamePlayScriptFreeMode::pausebuttonclicked() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(sounds->pausedClip);
    SetObjectShown(PauseDialouge, true);
    world().time().time_scale = 0.0f;
}

void GamePlayScriptFreeMode::ResumeGame() {
    world().time().time_scale = 1.0f;
}

void GamePlayScriptFreeMode::RestartClicked() {
    Leave("RestartClicked", SceneNames::FreeMode);
}

void GamePlayScriptFreeMode::HomeClicked() {
    TestDrive::End();
    Leave("HomeClicked", SceneNames::MainMenu);
}

void GamePlayScriptFreeMode::Leave(const char* operation, std::string_view scene) {
    world().time().time_scale = 1.0f;
    // One exit: a second tap during the loading screen would queue a second scene load.
    if (leaving_) {
        engine::Log::info(std::string(operation) + ": already leaving free roam");
        return;
    }
    leaving_ = true;
    start_routine(LeaveScene(std::string(scene)));
}

engine::Routine GamePlayScriptFreeMode::LeaveScene(std::string scene) {
    SetObjectShown(Loading, true);
    co_await engine::wait_seconds(kLeaveDelay);
    world().load_scene(scene);
}

}  // namespace trackbed::game
