// A part that reports its collisions to its ParentScript (which logs them).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class ParentScript;

class ChildScript : public engine::Component {
  public:
    engine::Ref<ParentScript> parentScript;
    void on_collision_enter(const engine::physics::Collision& collision) override;
};

}  // namespace trackbed::game
