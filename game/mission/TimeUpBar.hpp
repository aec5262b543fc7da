// Drives the time-up dialog's bar through the mission controller's FillerFun: the share of the last
// minute still left, from 1 when the dialog appears down to 0 as the countdown ends. It follows the
// controller's remaining time, so it stands still while the time scale is 0. Lives on the dialog: it
// runs only while the dialog is shown.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class TimeUpBar : public engine::Component {
  public:
    float Window = 60.0f;  // seconds the full bar stands for: the warning's minute

    void on_enable() override;    // the bar is right on the frame the dialog appears
    void late_update() override;  // after the countdown of this frame

    // The fill for `seconds` left: 0..1.
    float Share(float seconds) const;

  private:
    void Refresh();
    bool warned_ = false;  // the bad Window value has been reported
};

}  // namespace trackbed::game
