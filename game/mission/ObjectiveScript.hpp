// Holds the mission frozen behind its objective dialog until the player confirms it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class ObjectiveScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ObjDialouge;  // the objective dialog
    engine::Ref<engine::GameObject> controls;     // the mission's on-screen controls

    void start() override;  // time scale 0
    // The dialog's confirm button: time scale 1, controls shown, dialog hidden. The countdown starts
    // only with the mission controller's GameStartFun.
    void OKClicked();
};

}  // namespace trackbed::game
