// The garage's stand: turns its object about the vertical axis at a steady rate, so the vehicle on it
// shows every side. Game time: it stands still while the game is frozen.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class TurningStand : public engine::Component {
  public:
    float degreesPerSecond = 20.0f;

    void update() override;
};

}  // namespace trackbed::game
