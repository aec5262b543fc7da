#include "game/zones/MudScript.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

namespace {
constexpr const char* kBucket = "bucket";
}

void MudScript::on_trigger_enter(engine::physics::Collider& other) { StartTrail(*this, other, trailObj, trail); }

void MudScript::on_trigger_stay(engine::physics::Collider& other) {
    if (!DrawTrail(*this, other, trail, particles)) return;
    const double step = world().time().fixed_time;
    if (step == counted_step_) return;
    counted_step_ = step;
    if (rb && rb->speed() > kMinSpeed) zones::AddToBar(filler, kStep);
    if (zones::BarValue(filler) == 1.0f && !complete) {
        complete = true;
        zones::CompleteMission("MudScript");
    }
}

void MudScript::on_trigger_exit(engine::physics::Collider& other) { StopTrail(other, particles); }

bool MudScript::StartTrail(engine::Component& zone, const engine::physics::Collider& other,
                           const engine::reflect::TemplateRef& trailObj, engine::Ref<engine::GameObject>& trail) {
    if (!zones::Tagged(other, kBucket)) return false;
    // Earlier trails stay where they are, with the marks they drew.
    trail = trailObj ? zone.world().instantiate_template(trailObj.name) : nullptr;
    return true;
}

bool MudScript::DrawTrail(const engine::Component& zone, const engine::physics::Collider& other,
                          const engine::Ref<engine::GameObject>& trail, const engine::Ref<engine::GameObject>& particles) {
    if (!zones::Tagged(other, kBucket)) return false;
    const engine::Vec3 bucket = other.transform().position();
    if (engine::GameObject* t = trail.get()) {
        t->transform().set_position({bucket.x, zone.transform().position().y + kTrailLift, bucket.z});
        t->set_active(true);
    }
    SetShown(particles, true);
    return true;
}

bool MudScript::StopTrail(const engine::physics::Collider& other, const engine::Ref<engine::GameObject>& particles) {
    if (!zones::Tagged(other, kBucket)) return false;
    SetShown(particles, false);
    return true;
}

}  // namespace trackbed::game
