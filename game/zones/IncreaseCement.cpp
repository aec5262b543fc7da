#include "game/zones/IncreaseCement.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/ConcreateMachineController.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game {

void IncreaseCement::awake() {
    if (game_object().child_count() < 1) zones::SetUpError(*this, "no child 0 (the cement layer it raises)");
    zones::RequireCounter<ConcreateMachineController>(*this, "ConcreateMachineController");
}

void IncreaseCement::start() { child = game_object().child(0); }

void IncreaseCement::on_trigger_enter(engine::physics::Collider& other) {
    if (other.game_object().compare_tag(kTag)) zones::Deliver<ConcreateMachineController>();
}

void IncreaseCement::on_trigger_stay(engine::physics::Collider& other) {
    if (!other.game_object().compare_tag(kTag)) return;
    if (auto* c = child.get()) zones::RaiseLayer(c->transform(), world().time().fixed_delta_time);
}

}  // namespace trackbed::game
