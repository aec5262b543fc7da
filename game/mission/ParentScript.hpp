// Receives the collisions of its ChildScript parts and logs them.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class ChildScript;

class ParentScript : public engine::Component {
  public:
    void CollisionDetected(ChildScript* childScript);
};

}  // namespace trackbed::game
