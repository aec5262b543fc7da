// A plain keyboard mover for props and test objects: moves along the world z axis with "Vertical" and
// turns with "Horizontal" (logging the horizontal value each frame).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/rigid_body.hpp"

namespace trackbed::game {

class PlayerControlScript : public engine::Component {
  public:
    float speed = 0.0f;      // metres per game second at full "Vertical"
    float turnSpeed = 0.0f;  // degrees per game second at full "Horizontal"

    void start() override;  // takes its own rigid body (not used afterwards)
    void update() override;

  private:
    engine::Ref<engine::physics::RigidBody> rb;
};

}  // namespace trackbed::game
