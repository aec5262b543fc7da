// Confirming the mission's objective.
#include "game/mission/ObjectiveScript.hpp"

#include "engine/core/world.hpp"
#include "game/mission/SceneSwitches.hpp"

namespace trackbed::game {

void ObjectiveScript::start() {
    // Scaled time stands still from here until something sets the scale back to 1, as OKClicked
    // and PauseScript's resume do.
    world().time().time_scale = 0.0f;
}

void ObjectiveScript::OKClicked() {
    world().time().time_scale = 1.0f;
    SetShown(controls, true);
    SetShown(ObjDialouge, false);
}

}  // namespace trackbed::game
