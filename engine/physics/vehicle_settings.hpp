// The vehicle package's settings object: project-wide choices about vehicles that scenes carry on one
// object. Nothing reads it yet; it exists so that content and the drive-button scripts can refer to it.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace trackbed::engine::physics {

class VehicleSettings : public Component {
  public:
    std::string speed_unit = "kmh";  // "kmh" or "mph", for speed read-outs
    int default_control_scheme = 1;  // 1 buttons, 2 steering wheel, 3 tilt
    bool keyboard_controls = true;   // desktop builds drive with the keyboard too
};

}  // namespace trackbed::engine::physics
