/*
 * Receives poured cement: each tagged body that enters is one delivery for the machine's counter,
 * and while it stays the zone's layer rises.
 */
#include "game/zones/IncreaseCement.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/ConcreateMachineController.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game {

void IncreaseCement::start() { child = game_object().child(0); }

void IncreaseCement::on_trigger_enter(engine::physics::Collider& other) {
    // Counting on entry keeps a delivery to one count, however many steps the body stays.
    if (zones::Tagged(other, kTag)) if (auto* counter = ConcreateMachineController::Instance.get()) counter->FillingSand();
}

void IncreaseCement::on_trigger_stay(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    // Uses the fixed step because stays arrive per physics step.
    if (auto* c = child.get()) zones::RaiseLayer(c->transform(), world().time().fixed_delta_time);
}

}  // namespace trackbed::game
