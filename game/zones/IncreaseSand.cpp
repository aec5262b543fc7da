/*
 * Turns bodies tagged "Dest" into sand on the bed: an entry passes one delivery to the
 * SandFillerScript counter, and contact then lifts child 0 step by step. The set-up check in awake
 * covers the child that start takes.
 */
#include "game/zones/IncreaseSand.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/SandFillerScript.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game {

void IncreaseSand::awake() {
    if (game_object().child_count() < 1) zones::SetUpError(*this, "no child 0 (the sand layer it raises)");
    zones::RequireCounter<SandFillerScript>(*this, "SandFillerScript");
}

void IncreaseSand::start() { child = game_object().child(0); }

void IncreaseSand::on_trigger_enter(engine::physics::Collider& other) {
    if (other.game_object().compare_tag(kTag)) zones::Deliver<SandFillerScript>();
}

void IncreaseSand::on_trigger_stay(engine::physics::Collider& other) {
    if (!other.game_object().compare_tag(kTag)) return;
    // Runs per tagged body, so two bodies lying here make two calls in one physics step.
    if (auto* c = child.get()) zones::RaiseLayer(c->transform(), world().time().fixed_delta_time);
}

}  // namespace trackbed::game
