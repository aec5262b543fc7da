// The free-roam dump truck: the career truck's bed (slider 1) and rear gate (slider 2), moved the same
// way, without a parking task.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class TuckScriptFreeMode : public engine::Component {
  public:
    engine::Ref<engine::GameObject> truckBackSide;  // the tipping bed: world pitch within -35..0
    engine::Ref<engine::GameObject> TruckGate;      // the rear gate: local x within min..max
    float min = 0.0f;
    float max = 80.0f;

    void start() override;   // the free-roam truck panel on (the other panels stay)
    void update() override;  // the bed's two tests, then the gate's
};

}  // namespace trackbed::game
