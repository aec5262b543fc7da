// A vehicle on rails (the works train): its body can neither turn nor leave the track, so steering does
// nothing. While it is driven the steering controls stay off the screen, whichever scheme the pause
// dialog picks, and the F1 list (KeyHelp) gives its own keys: it has no working part either.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class RailBound : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> steering;  // the on-screen controls that would steer it

    void update() override;
};

}  // namespace trackbed::game
