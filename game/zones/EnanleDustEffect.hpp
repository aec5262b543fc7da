// Dust behind a vehicle between two markers: a body tagged "StratEffect" entering switches the dust on,
// one tagged "EndEffect" switches it off. The dust is `objectEnable`, or the zone's first child.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class EnanleDustEffect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> objectEnable;  // may be left empty

    void start() override;
    void on_trigger_enter(engine::physics::Collider& other) override;

  private:
    engine::Ref<engine::GameObject> target_;
};

}  // namespace trackbed::game
