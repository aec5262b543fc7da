/*
 * Splits a roller's contact in two: its entry reports a pass, and its stay moves the two layers
 * captured at start.
 */
#include "game/zones/DescreaseSand.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/RoadRollerScript.hpp"
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game {

void DescreaseSand::start() {
    child1 = game_object().child(0);
    child2 = game_object().child(1);
}

void DescreaseSand::on_trigger_enter(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    // With no counter started the pass goes uncounted, but the pressing still runs.
    if (auto* counter = RoadRollerScript::Instance.get()) counter->FillingSand();
}

void DescreaseSand::on_trigger_stay(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    auto* sand = child1.get();
    auto* surface = child2.get();
    // Both layers are needed; if either is gone, neither moves.
    if (sand && surface)
        zones::PressSand(sand->transform(), surface->transform(), world().time().fixed_delta_time);
}

}  // namespace trackbed::game
