// The career dump truck of a two-stage mission: bed (slider 1) and rear gate (slider 2), and a parking
// task whose full bar parks the truck on its spot and hands the mission over to its next stage
// (`SecondObj`): the objective panel shows entry 1, an interstitial may show, the radar drops the
// truck's target and the next stage is switched on. Without a `SecondObj` parking hands nothing over.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class TuckScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> truckBackSide;  // the tipping bed: world pitch within -35..0
    engine::Ref<engine::GameObject> TruckGate;      // the rear gate: local x within min..max
    engine::Ref<engine::GameObject> SecondObj;      // the mission's next stage
    engine::Ref<engine::ui::Image> filler;          // the parking bar
    float min = 0.0f;                               // gate range, degrees after unwrapping
    float max = 80.0f;

    static constexpr int kSecondStageEntry = 1;  // "2. Drive crane towards the position"

    void start() override;   // hides every vehicle panel of the mission, shows the truck's
    void update() override;  // the parking bar, then the bed's two tests, then the gate's
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

  private:
    void HandOver();
    bool ispark = false;
};

}  // namespace trackbed::game
