// Turns its object about the vertical at a steady rate: the coins on the site.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace trackbed::game {

class SpinScript : public engine::Component {
  public:
    float DegreesPerSecond = 120.0f;  // of game time
    void update() override;

  private:
    // The turn of the last frame: frames mostly last the same, and the site has dozens of coins.
    float step_degrees_ = 0.0f;
    engine::Quat step_{1, 0, 0, 0};
};

}  // namespace trackbed::game
