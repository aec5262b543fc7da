// On the player's vehicle: a prop (its tag equals TagString, "Props" by default) that its body touches
// gets a rigid body, so it falls and tumbles under physics, and is removed 5 seconds later.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace trackbed::game {

class PropsTrigger : public engine::Component {
  public:
    static constexpr float kPropMass = 15.0f;  // kg of a prop's new body: light enough to fly off a bumper
    static constexpr double kVanishSeconds = 5.0;

    void on_trigger_enter(engine::physics::Collider& other) override;
    // Props knocked over and not yet removed.
    std::size_t falling() const { return falling_.size(); }

  private:
    engine::Routine VanishRoutine(engine::Ref<engine::GameObject> prop);

    std::string TagString = "Props";
    std::vector<engine::Ref<engine::GameObject>> falling_;
};

}  // namespace trackbed::game
