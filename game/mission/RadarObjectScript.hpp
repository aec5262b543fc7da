// Placed with each mission stage's target: when it starts it hands the target and the radar centre to
// the radar, asks for the target's markers and switches the target on.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class RadarObjectScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> helpTrans;   // the radar centre point to use (a child of the vehicle)
    engine::Ref<engine::GameObject> newobj;      // recorded on the radar; unread
    engine::Ref<engine::GameObject> targetObjs;  // the target

    void start() override;
};

}  // namespace trackbed::game
