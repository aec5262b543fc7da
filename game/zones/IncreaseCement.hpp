// A section of the track bed that takes cement: each body tagged "Dest" that enters counts one delivery on
// ConcreateMachineController, and while such bodies lie on it the cement layer (child 0) rises, 1 m per game second,
// up to 0.23 m local height. It never sinks again.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class IncreaseCement : public engine::Component {
public:
    static constexpr const char* kTag = "Dest";

    void start() override;  // takes child 0
    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_trigger_stay(engine::physics::Collider& other) override;

private:
    engine::Ref<engine::GameObject> child;  // the cement layer
};

}  // namespace trackbed::game
