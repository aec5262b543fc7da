// The C key: every vehicle-following camera of the scene switches between its chase view and the
// operator's view of the vehicle's working part (the crane's hook, the forks, the tipped bed), so the
// player can see the job as it is done.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class CameraViewKey : public engine::Component {
  public:
    void update() override;
    // The next view of every following camera (what C does).
    void NextView();
};

}  // namespace trackbed::game
