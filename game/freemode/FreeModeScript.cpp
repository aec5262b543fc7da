/*
 * Switches driving from the camera's current vehicle to the one held in the Vehicle static.
 * SelectVehicle moves the controller, tag, panels and camera in one call and leaves the body to
 * DeactiveRigidbody, which runs kBodyDelay later. Both read the same static, so it must still hold
 * that vehicle when the delayed call comes.
 */
#include "game/freemode/FreeModeScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game {

int FreeModeScript::VehiclePrice = 0;
engine::Ref<engine::GameObject> FreeModeScript::Vehicle;
engine::Ref<engine::GameObject> FreeModeScript::V_Controls;

void FreeModeScript::ResetStatics() {
    VehiclePrice = 0;
    Vehicle = nullptr;
    V_Controls = nullptr;
}

void FreeModeScript::SelectVehicleOnVideo() {
    SetObjectShown(Dialouge, false);
    SetObjectShown(Player, false);
    SelectVehicle();
}

void FreeModeScript::SelectVehicle() {
    engine::GameObject* next = Vehicle.get();
    if (!next) {
        engine::Log::info("SelectVehicle: no vehicle is on offer");
        return;
    }
    auto* controller = next->get_component<engine::physics::VehicleController>();
    auto* camera = Cam2 ? Cam2->get_component<engine::physics::VehicleCamera>() : nullptr;

    // The vehicle being driven until now is the camera's; it is left standing where it is.
    if (camera && camera->target && camera->target.get() != controller) {
        // The camera's target is the record of who drove until now, so it is read before
        // set_target replaces it below.
        engine::physics::VehicleController* previous = camera->target.get();
        // The old vehicle's free-roam parts test this controller through Driven, so from here they
        // ignore the sliders too.
        previous->set_enabled(false);
        if (previous->game_object().compare_tag("Player")) previous->game_object().set_tag("Untagged");
    }
    if (controller) controller->set_enabled(true);
    next->set_tag("Player");
    invoke("DeactiveRigidbody", kBodyDelay);

    // Hiding comes first: V_Controls may be one of these four sets and would otherwise be switched
    // off again.
    if (auto* roam = GamePlayScriptFreeMode::instance.get()) roam->HideAllControls();
    SetObjectShown(V_Controls, true);
    SetObjectShown(PlayerControls, false);
    SetObjectShown(VehicleControls, true);

    SetObjectShown(Cam1, false);
    SetObjectShown(Cam2, true);
    if (camera) {
        camera->set_target(controller);
        camera->snap();
    }
    // Lets the roam timer count, though a GameComplete already set still holds it.
    GamePlayScriptFreeMode::GameStart = true;

    // The forklift's forks hang from its first child, which waits switched off while it is parked.
    if (next->name() == "Forklift") {
        const auto& children = next->transform().children();
        if (!children.empty()) children.front()->game_object().set_active(true);
    }
}

void FreeModeScript::DeactiveRigidbody() {
    engine::GameObject* v = Vehicle.get();
    if (!v) return;
    if (auto* body = v->get_component<engine::physics::RigidBody>()) body->set_kinematic(false);
}

}  // namespace trackbed::game
