// On the collecting body (the player's vehicle): a body tagged "coin" that enters one of its triggers, or
// whose trigger it enters, is counted once, shows its pick-up effect (its first child) and is removed a
// second later.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace trackbed::game {

class CoinScript : public engine::Component {
  public:
    void on_trigger_enter(engine::physics::Collider& other) override;

  private:
    engine::Routine CollectRoutine(engine::Ref<engine::GameObject> coin);
};

}  // namespace trackbed::game
