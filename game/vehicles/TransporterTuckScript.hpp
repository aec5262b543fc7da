// The career transporter: its rear gate or ramp (slider 7) and a parking task whose full bar completes
// the mission unless it has already ended. The transporter keeps running afterwards (its gate still
// moves, its bar keeps filling) and its controller is left on; only its body is frozen.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class TransporterTuckScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> TruckGate;  // the rear gate or ramp: local x within min..max
    engine::Ref<engine::ui::Image> filler;      // the parking bar
    float min = 0.0f;
    float max = 80.0f;

    void update() override;  // the parking bar, then the gate's two tests
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

  private:
    bool ispark = false;
};

}  // namespace trackbed::game
