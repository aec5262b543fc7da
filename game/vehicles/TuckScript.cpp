#include "game/vehicles/TuckScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/ObjectivePanelScript.hpp"
#include "game/mission/RadarScript.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/vehicles/ParkingBar.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/vehicles/TruckJoints.hpp"

namespace trackbed::game {

void TuckScript::start() {
    if (auto* controller = GamePlayScript::instance.get()) {
        controller->HideAllControls();
        SetShown(controller->TruckControls, true);
    }
}

void TuckScript::update() {
    const float dt = world().time().delta_time;
    parking::StepBar(filler, ispark, dt);
    truck::DriveBed(truckBackSide, SliderHandler::Slider1Val, dt);
    truck::DriveGate(TruckGate, SliderHandler::Slider2Val, min, max, dt);
}

void TuckScript::on_trigger_stay(engine::physics::Collider& other) {
    if (!parking::FullInZone(other, ispark, filler)) return;
    if (!SecondObj) return;  // a truck with no next stage keeps its full bar and stays drivable
    parking::Settle(game_object(), other);
    set_enabled(false);
    parking::Empty(filler);
    parking::StopDriving(game_object());
    HandOver();
}

void TuckScript::HandOver() {
    // The objective panel and the radar belong to the mission scene; a scene without them (the radar is
    // hidden in mode 2 and so never publishes itself) still gets its next stage.
    if (auto* panel = ObjectivePanelScript::instance.get()) {
        panel->ShowObjectiveText(kSecondStageEntry);
        panel->ShowAd();
    } else {
        engine::Log::info(
            "TuckScript: no objective panel in the scene; the next stage opens without its text");
    }
    if (auto* radar = RadarScript::instance.get())
        radar->ChangeTrackedObjects();
    else
        engine::Log::info("TuckScript: no radar in the scene; no markers to remove");
    SetShown(SecondObj, true);
}

void TuckScript::on_trigger_exit(engine::physics::Collider& other) {
    parking::Leave(other, ispark);
}

}  // namespace trackbed::game
