#include "game/vehicles/RailBound.hpp"

#include "game/progress/Shown.hpp"

namespace trackbed::game {

// Every frame, the pause dialog included: choosing a scheme there shows that scheme's steering again.
void RailBound::update() {
    for (const auto& control : steering)
        if (const engine::GameObject* o = control.get(); o && o->active_self())
            SetObjectShown(control, false);
}

}  // namespace trackbed::game
