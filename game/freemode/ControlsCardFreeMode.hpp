// A free-roam vehicle's controls card: the first time the player drives its kind (the vehicle free roam
// starts in, or one taken over on the site), the card names its parts and keys over the paused game, as
// a mission's guide does; a kind seen before, here or in a mission, shows nothing.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace trackbed::game {

class ControlsCardFreeMode : public engine::Component {
  public:
    std::string kind;  // "crane": the kind of vehicle the card belongs to
    std::string text;  // its parts and keys, "{1+}".."{4-}" standing for the part keys

    // Once the vehicle is driven and free roam runs (not paused, time not up): the card, if not seen.
    void update() override;

  private:
    bool done_ = false;  // this vehicle has had its turn
};

}  // namespace trackbed::game
