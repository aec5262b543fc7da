// One property bar of the garage: grows from empty towards its target at 60 percent points per second of
// game time, and starts again from empty each time it is shown again or given a new target.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class filled : public engine::Component {
  public:
    float endpoint = 50.0f;                // the target, percent of a full bar
    engine::Ref<engine::ui::Image> image;  // the bar's fill image: its own object's

    static constexpr float kGrowth = 60.0f;  // percent points per game second

    void awake() override;
    void on_enable() override;   // takes its own image
    void on_disable() override;  // empty again, so that it grows anew when shown
    // Grows until the first frame that brings it to the target or beyond (up to one frame's growth more).
    void update() override;

    void SetEndpoint(int Value);  // empties the bar and aims it at Value percent

    float Progress() const { return stratpoint; }

  private:
    void TakeOwnImage();
    float stratpoint = 0.0f;  // percent grown so far
};

}  // namespace trackbed::game
