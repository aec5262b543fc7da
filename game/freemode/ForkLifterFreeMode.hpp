// The free-roam forklift: the career forklift's fork carriage on slider 7, without a parking task.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class ForkLifterFreeMode : public engine::Component {
  public:
    engine::Ref<engine::GameObject> FrontLifter;  // the fork carriage

    void start() override;   // the free-roam forklift panel on (the other panels stay)
    void update() override;  // the fork step
};

}  // namespace trackbed::game
