#include "game/freemode/MudScriptFreeMode.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/MudScript.hpp"

namespace trackbed::game {

void MudScriptFreeMode::on_trigger_enter(engine::physics::Collider& other) {
    MudScript::StartTrail(*this, other, trailObj, trail, dip_);
}

void MudScriptFreeMode::on_trigger_stay(engine::physics::Collider& other) {
    if (!MudScript::DrawTrail(*this, other, trail, particles, dip_)) return;
    // Free roam creates its digger as it starts, so the splash cannot sit on the bucket in the scene: it
    // stays with the bucket at its own height, instead of splashing in the pit's middle wherever the dip.
    if (engine::GameObject* splash = particles.get()) {
        const engine::Vec3 at = other.transform().position();
        splash->transform().set_position({at.x, splash->transform().position().y, at.z});
    }
}

void MudScriptFreeMode::on_trigger_exit(engine::physics::Collider& other) {
    MudScript::StopTrail(other, particles);
}

}  // namespace trackbed::game
