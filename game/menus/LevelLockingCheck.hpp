// Sits on each mode-2 level button and opens it whenever it becomes active, once its level is unlocked.
// The locked look is the scene's initial state.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class LevelLockingCheck : public engine::Component {
  public:
    int ID = 1;  // the button's mode-2 level, 1-based

    void on_enable() override;
};

}  // namespace trackbed::game
