// Spins its object by 10 degrees about its own x axis every frame: a decorative wheel whose speed
// follows the frame rate (600 degrees per second at 60 frames per second).
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class WheelRotationScript : public engine::Component {
  public:
    static constexpr float kDegreesPerFrame = 10.0f;

    void update() override;
};

}  // namespace trackbed::game
