// Turns its object about the vertical at a steady rate: the coins on the site.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class SpinScript : public engine::Component {
public:
    float DegreesPerSecond = 120.0f;  // of game time
    void update() override;
};

}  // namespace trackbed::game
