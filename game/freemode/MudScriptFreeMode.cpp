#include "game/freemode/MudScriptFreeMode.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/MudScript.hpp"

namespace trackbed::game {

bool MudScriptFreeMode::InTheMudLastStep() const {
    const engine::Time& time = world().time();
    return bucket_step_ >= 0.0 && time.fixed_time - bucket_step_ <= 1.5 * time.fixed_delta_time;
}

void MudScriptFreeMode::on_trigger_enter(engine::physics::Collider& other) {
    if (!other.game_object().compare_tag("bucket")) return;
    if (!InTheMudLastStep()) MudScript::StartTrail(*this, other, trailObj, trail);
    bucket_step_ = world().time().fixed_time;
}

void MudScriptFreeMode::on_trigger_stay(engine::physics::Collider& other) {
    if (!MudScript::DrawTrail(*this, other, trail, particles)) return;
    bucket_step_ = world().time().fixed_time;
    // Free roam creates its digger as it starts, so the splash cannot sit on the bucket in the scene: it
    // stays with the bucket at its own height, instead of splashing in the pit's middle wherever the dip.
    if (engine::GameObject* splash = particles.get()) {
        const engine::Vec3 at = other.transform().position();
        splash->transform().set_position({at.x, splash->transform().position().y, at.z});
    }
}

void MudScriptFreeMode::on_trigger_exit(engine::physics::Collider& other) { MudScript::StopTrail(other, particles); }

}  // namespace trackbed::game
