#include "game/zones/MudScript.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

namespace {
constexpr const char* kBucket = "bucket";
}

void MudScript::on_trigger_enter(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kBucket)) return;
    // Earlier trails stay where they are, with the marks they drew.
    trail = trailObj ? world().instantiate_template(trailObj.name) : nullptr;
}

void MudScript::on_trigger_stay(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kBucket)) return;
    const engine::Vec3 bucket = other.transform().position();
    if (engine::GameObject* t = trail.get()) {
        t->transform().set_position({bucket.x, transform().position().y + kTrailLift, bucket.z});
        t->set_active(true);
    }
    SetShown(particles, true);
    const double step = world().time().fixed_time;
    if (step == counted_step_) return;
    counted_step_ = step;
    if (rb && rb->speed() > kMinSpeed) zones::AddToBar(filler, kStep);
    if (zones::BarValue(filler) == 1.0f && !complete) {
        complete = true;
        zones::CompleteMission("MudScript");
    }
}

void MudScript::on_trigger_exit(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kBucket)) return;
    SetShown(particles, false);
}

}  // namespace trackbed::game
