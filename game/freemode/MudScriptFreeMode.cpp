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
    if (MudScript::DrawTrail(*this, other, trail, particles)) bucket_step_ = world().time().fixed_time;
}

void MudScriptFreeMode::on_trigger_exit(engine::physics::Collider& other) { MudScript::StopTrail(other, particles); }

}  // namespace trackbed::game
