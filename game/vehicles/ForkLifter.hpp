// The career forklift: the fork carriage slides along its local y (slider 7, which the crate spots also
// set to -1 when they count a crate), and a parking task that only parks the forklift on its spot.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class ForkLifter : public engine::Component {
  public:
    engine::Ref<engine::GameObject> FrontLifter;  // the fork carriage
    engine::Ref<engine::ui::Image> filler;        // the parking bar

    static constexpr float kThreshold = 0.4f;  // slider values within +-0.4 move nothing
    static constexpr float kSpeed = 0.03f;     // metres per game second
    static constexpr float kLowest = -0.1f;    // carriage local y, metres
    static constexpr float kHighest = 0.1f;
    static constexpr float kDepth = 0.1238635f;  // carriage local z on every move (x is set to 0)

    void start() override;   // hides every vehicle panel of the mission, shows the forklift's
    void update() override;  // the parking bar, then the fork step
    // Inside a "park" zone: marks it; with the bar at exactly 1 parks the forklift there (nothing more).
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

    // The fork step alone (shared with the free-mode forklift): two strict tests of v against +-0.4.
    static void MoveForks(const engine::Ref<engine::GameObject>& carriage, float v, float dt);

  private:
    bool ispark = false;
};

}  // namespace trackbed::game
