// A site worker's walk (its animation): back and forth along its points at a steady pace, turning to
// face the way it goes and swinging its legs and arms. Switched off, the worker stands where it is.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class WorkerWalk : public engine::Component {
  public:
    std::vector<engine::Vec3> Points;  // world positions walked through in order, then back; at least 2
    float Speed = 1.3f;                // metres per game second
    float PauseSeconds = 2.0f;         // game seconds of rest at each end
    float StepDegrees = 28.0f;         // swing of the legs and arms either side
    std::vector<engine::Ref<engine::GameObject>> Limbs;  // swung about their local x, alternate ones opposite

    void start() override;
    void update() override;
    void on_disable() override;  // limbs back at rest: a stopped worker stands upright

    // The point the worker walks towards now.
    std::size_t Target() const { return target_; }

  private:
    std::size_t target_ = 1;
    int direction_ = 1;
    float rest_ = 0.0f;
    float phase_ = 0.0f;  // of the stride, radians
};

}  // namespace trackbed::game
