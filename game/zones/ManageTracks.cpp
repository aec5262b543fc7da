#include "game/zones/ManageTracks.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/SlabeManger.hpp"
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game {

void ManageTracks::awake() {
    const std::size_t n = game_object().child_count();
    if (n > kPieces)
        zones::SetUpError(*this, std::to_string(n) + " children, but a laying routine shows only the first " +
                                     std::to_string(kPieces) + "; " + game_object().child(kPieces)->name() +
                                     " and after would never appear");
    zones::RequireCounter<SlabeManger>(*this, "SlabeManger");
}

void ManageTracks::start() {
    for (std::size_t i = 0; i < kPieces && i < game_object().child_count(); ++i) allchilds[i] = game_object().child(i);
    child = allchilds[0];
}

void ManageTracks::on_trigger_enter(engine::physics::Collider& other) {
    if (!other.game_object().compare_tag(kTag)) return;
    zones::Deliver<SlabeManger>();
    start_routine(trackCourtine());
}

void ManageTracks::on_trigger_stay(engine::physics::Collider& other) {
    if (!other.game_object().compare_tag(kTag)) return;
    if (auto* c = child.get()) zones::RaiseLayer(c->transform(), world().time().fixed_delta_time);
}

engine::Routine ManageTracks::trackCourtine() {
    for (std::size_t i = 0; i < kPieces; ++i) {
        engine::GameObject* piece = allchilds[i].get();
        if (!piece) co_return;
        piece->set_active(true);
        co_await engine::wait_seconds(kPieceSeconds);
    }
}

}  // namespace trackbed::game
