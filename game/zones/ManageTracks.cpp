/*
 * Handles a slab on two paths: its entry counts it and starts the laying routine, and its stay
 * lifts child 0 a little each physics step. Both use the children captured at start.
 */
#include "game/zones/ManageTracks.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/SlabeManger.hpp"
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game {

void ManageTracks::start() {
    for (std::size_t i = 0; i < kPieces && i < game_object().child_count(); ++i)
        allchilds[i] = game_object().child(i);
    child = allchilds[0];
}

void ManageTracks::on_trigger_enter(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    if (auto* counter = SlabeManger::Instance.get()) counter->FillingSand();
    start_routine(trackCourtine());
}

void ManageTracks::on_trigger_stay(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    if (auto* c = child.get()) zones::RaiseLayer(c->transform(), world().time().fixed_delta_time);
}

engine::Routine ManageTracks::trackCourtine() {
    for (std::size_t i = 0; i < kPieces; ++i) {
        engine::GameObject* piece = allchilds[i].get();
        // The first empty slot ends the routine, so a section with four children stops after piece
        // 3.
        if (!piece) co_return;
        piece->set_active(true);
        // Waiting after each piece puts piece 6 about 0.6 s behind piece 0.
        co_await engine::wait_seconds(kPieceSeconds);
    }
}

}  // namespace trackbed::game
