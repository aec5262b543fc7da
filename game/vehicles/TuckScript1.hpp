// The career dump truck whose parking completes the mission: bed (slider 1) and rear gate (slider 2);
// a full parking bar freezes the truck where it stands, switches its controller off and completes.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class TuckScript1 : public engine::Component {
  public:
    engine::Ref<engine::GameObject> truckBackSide;  // the tipping bed: world pitch within -35..0
    engine::Ref<engine::GameObject> TruckGate;      // the rear gate: local x within min..max
    engine::Ref<engine::ui::Image> filler;          // the parking bar
    float min = 0.0f;
    float max = 80.0f;

    void start() override;   // hides every vehicle panel of the mission, shows the truck's
    void update() override;  // the parking bar, then the bed's two tests, then the gate's
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

  private:
    bool ispark = false;
};

}  // namespace trackbed::game
