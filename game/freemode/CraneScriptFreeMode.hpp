// The free-roam crane: the career crane's turntable, arms and hand on the same sliders and rates, with
// its own dead zone and hand rate, and no parking task.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class CraneScriptFreeMode : public engine::Component {
  public:
    engine::Ref<engine::GameObject> CraneCenter;  // turntable, local y within -90..90
    engine::Ref<engine::GameObject> Arm1;         // local x within -55..0
    engine::Ref<engine::GameObject> Arm2;         // local x within -60..20
    engine::Ref<engine::GameObject> CraneHand;    // local x within -40..70

    // The statics to their start values, then the free-roam crane panel on (the other panels stay).
    void start() override;
    void update() override;  // the four joint steps

    static void ResetStatics();

  private:
    static float sliderValue;  // dead zone of the arm and hand sliders (0 at start)
    static float smoothVal;    // hand rate in degrees per game second (20 at start)
};

}  // namespace trackbed::game
