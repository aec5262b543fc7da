// The career crane: a turntable, two boom sections and a hand driven by sliders 6, 3, 4 and 5, and the
// parking task whose full bar completes the mission (the crane then stands frozen on the zone's spot).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class CraneScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> CraneCenter;  // turntable, turned about local y within -90..90
    engine::Ref<engine::GameObject> Arm1;         // first boom section, local x within -55..0
    engine::Ref<engine::GameObject> Arm2;         // second boom section, local x within -60..20
    engine::Ref<engine::GameObject> CraneHand;    // hand, local x within -40..70
    engine::Ref<engine::ui::Image> filler;        // the parking bar

    // Degrees per game second of the turntable and the arms.
    static constexpr float kTurnRate = 10.0f;

    // Sets the shared dead zone and hand rate to their start values, hides every vehicle panel of the
    // mission and shows the crane's.
    void start() override;
    // The parking bar, then the turntable, Arm1, Arm2 and the hand.
    void update() override;
    // Inside a "park" zone: marks it; with the bar at exactly 1 parks the crane there and completes.
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

    // The start values of the shared statics (a fresh run in the same process).
    static void ResetStatics();

    // The four joint steps in order (the free-mode crane moves its parts the same way): the turntable
    // against 0, the arms and the hand against +-dead_zone, the hand at hand_rate degrees per game second.
    static void DriveJoints(const engine::Ref<engine::GameObject>& center,
                            const engine::Ref<engine::GameObject>& arm1,
                            const engine::Ref<engine::GameObject>& arm2,
                            const engine::Ref<engine::GameObject>& hand, float dead_zone, float hand_rate,
                            float dt);

  private:
    static float sliderValue;  // dead zone of the arm and hand sliders (0 at start)
    static float smoothVal;    // hand rate in degrees per game second (20 at start)
    bool ispark = false;
};

}  // namespace trackbed::game
