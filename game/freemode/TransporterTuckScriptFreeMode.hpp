// The free-roam transporter: the career transporter's rear gate or ramp (slider 7), moved the same way,
// without a parking task. Driven, it shows the panel with slider 7 (the forklift's, which the offer
// zones already hand over with it): the career transporter never needs its ramp, free roam does.
// It comes out with the ramp lowered: stood up, the ramp fills the middle of the following camera's view
// until the player finds the key that lowers it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class TransporterTuckScriptFreeMode : public engine::Component {
  public:
    engine::Ref<engine::GameObject> TruckGate;  // the rear gate or ramp: local x within min..max
    float min = 0.0f;
    float max = 80.0f;

    void awake() override;   // the ramp lowered
    void start() override;   // the slider-7 panel on (the other panels stay)
    void update() override;  // the gate's two tests
};

}  // namespace trackbed::game
