// The free-roam digger: the career digger's boom and bucket on the same sliders, the boom stopping at a
// world pitch of 0 instead of 20, and no parking task.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class DiggerScriptFreeMode : public engine::Component {
  public:
    engine::Ref<engine::GameObject> truckBackSide;  // the boom: world pitch within -50..0
    engine::Ref<engine::GameObject> TruckGate;      // the bucket: local x within min..max
    float min = -60.0f;
    float max = 40.0f;
    engine::Ref<engine::GameObject> sandParticles;      // kept for the scene; not used here
    static engine::Ref<DiggerScriptFreeMode> instance;  // the last started free-roam digger

    static constexpr float kBoomHighest = 0.0f;

    void start() override;   // instance, then the free-roam digger panel on (the other panels stay)
    void update() override;  // the boom's two tests, then the bucket's
};

}  // namespace trackbed::game
