// A camera that follows any object: keeps its own object at an offset from the target (in the
// target's heading frame, or in world axes) with smoothing, and looks at the target. Used for
// previews (the garage's turning vehicle). Moves in late_update on game time; the first frame with a
// target snaps into place.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::engine::physics {

class FollowCamera : public Component {
  public:
    Ref<GameObject> target;
    Vec3 offset{0, 3.0f, -7.0f};   // metres from the target
    bool follow_rotation = true;   // offset turns with the target's heading (yaw); false: world axes
    float damping = 5.0f;          // 1/s; 0 or less: no smoothing
    Vec3 look_offset{0, 1.0f, 0};  // world metres above the target's origin: the point looked at

    void set_target(GameObject* object);  // "SetTarget"
    void snap();

    void late_update() override;

  private:
    bool placed_ = false;
};

}  // namespace trackbed::engine::physics
