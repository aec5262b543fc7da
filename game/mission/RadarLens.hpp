// The radar's camera turns with the vehicle, so that the radar shows what lies ahead at its top: a
// target straight ahead is straight up on the radar, whichever way the vehicle faces (a north-up radar
// showed it at the side while the road led straight to it).
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class RadarLens : public engine::Component {
  public:
    // Looks straight down, its top towards the heading of the vehicle that carries the radar centre.
    void late_update() override;
};

}  // namespace trackbed::game
