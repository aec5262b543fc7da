// Whether a free-roam vehicle is the one being driven: its own vehicle controller is switched on. The
// vehicles parked on the site wait with theirs off until the player takes one over, and until then their
// working parts ignore the control sliders (which belong to the driven vehicle) and show no panel.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game::freemode {

// True when the component's object has no vehicle controller (a part tested on its own) or has it on.
inline bool Driven(const engine::Component& part) {
    const auto* controller = part.game_object().get_component<engine::physics::VehicleController>();
    return !controller || controller->enabled();
}

// A driven vehicle's part puts its own control set up when it starts; the other sets stay as they are.
inline void ShowOwnPanel(const engine::Component& part,
                         engine::Ref<engine::GameObject> GamePlayScriptFreeMode::*panel) {
    if (!Driven(part)) return;
    if (auto* controller = GamePlayScriptFreeMode::instance.get()) SetObjectShown(controller->*panel, true);
}

}  // namespace trackbed::game::freemode
