// Leaves the start-up scene for the main menu after `time` seconds of game time, whether or not any ad
// was shown.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class SceneSwitch_Tovo : public engine::Component {
  public:
    int time = 9;   // seconds on the start-up screen
    int scene = 0;  // kept for the scene files; nothing reads it

    void start() override;
    void Switch();
};

}  // namespace trackbed::game
