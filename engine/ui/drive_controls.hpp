// The on-screen drive controls that the vehicle controller reads: hold buttons with an is-pressed flag
// (race, brake, left, right, nitro) and a steering wheel with a value in -1..1. A pointer holding the
// control sets them; game code may set them too (keys press the drive buttons).
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::engine::ui {

class DriveButton : public Component {
  public:
    // True while a pointer holds the button, or while code has set it.
    bool is_pressed = false;
};

class SteeringWheel : public Component {
  public:
    float value = 0.0f;           // -1 full left .. 1 full right
    float max_angle = 120.0f;     // degrees of wheel turn that give a value of 1
    float return_speed = 360.0f;  // degrees per second back to the middle once released
    bool held = false;
};

}  // namespace trackbed::engine::ui
