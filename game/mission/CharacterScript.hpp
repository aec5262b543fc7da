// On a pedestrian with a box collider and a walk (WorkerWalk, its animation): hit by the player's
// vehicle it stops walking and no longer blocks. Anything else that bumps it leaves it walking.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class CharacterScript : public engine::Component {
  public:
    void on_collision_enter(const engine::physics::Collision& collision) override;
};

}  // namespace trackbed::game
