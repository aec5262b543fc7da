// A section of the track bed that the road roller presses: each entry of a body tagged "Roller" counts
// one pass on RoadRollerScript, and while the roller stays the loose layer (child 0) sinks, 1 m per game
// second, down to -0.68 m, and in those same steps the pressed surface (child 1) rises 0.8 m per
// second up to 0.4 m. Once the loose layer is down, the pressed surface stops where it is.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class DescreaseSand : public engine::Component {
  public:
    static constexpr const char* kTag = "Roller";

    void start() override;  // takes children 0 and 1
    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_trigger_stay(engine::physics::Collider& other) override;

  private:
    engine::Ref<engine::GameObject> child1;  // the loose layer
    engine::Ref<engine::GameObject> child2;  // the pressed surface
};

}  // namespace trackbed::game
