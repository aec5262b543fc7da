/*
 * Passes the bucket's entry, stay and exit to three static helpers, and moves the task bar from
 * the stay. The helpers keep no state: the caller owns the trail and the Dip, so another pit can
 * use them with its own. Entry and stay both stamp the Dip, which is how a later volume is
 * recognised as part of the same dip.
 */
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
    StartTrail(*this, other, trailObj, trail, dip_);
}

void MudScript::on_trigger_stay(engine::physics::Collider& other) {
    if (!DrawTrail(*this, other, trail, particles, dip_)) return;
    const double step = world().time().fixed_time;
    // Stays of other bucket volumes in this physics step read the same fixed_time and end here.
    if (step == counted_step_) return;
    counted_step_ = step;
    if (rb && rb->speed() > kMinSpeed) zones::AddToBar(filler, kStep);
    // The flag is set before the call, so completion is requested once even though the bar stays
    // full.
    if (zones::BarValue(filler) == 1.0f && !complete) {
        complete = true;
        zones::CompleteMission("MudScript");
    }
}

void MudScript::on_trigger_exit(engine::physics::Collider& other) {
    StopTrail(other, particles);
}

bool MudScript::StartTrail(engine::Component& zone, const engine::physics::Collider& other,
                           const engine::reflect::TemplateRef& trailObj,
                           engine::Ref<engine::GameObject>& trail, Dip& dip) {
    if (!zones::Tagged(other, kBucket)) return false;
    const engine::Time& time = zone.world().time();
    const bool same_dip =
        dip.last_step >= 0.0 && time.fixed_time - dip.last_step <= 1.5 * time.fixed_delta_time;
    // Stamped only after the comparison, or every entry would look like the same dip.
    dip.last_step = time.fixed_time;
    // Earlier trails stay where they are, with the marks they drew.
    if (!same_dip) trail = trailObj ? zone.world().instantiate_template(trailObj.name) : nullptr;
    return true;
}

bool MudScript::DrawTrail(const engine::Component& zone, const engine::physics::Collider& other,
                          const engine::Ref<engine::GameObject>& trail,
                          const engine::Ref<engine::GameObject>& particles, Dip& dip) {
    if (!zones::Tagged(other, kBucket)) return false;
    dip.last_step = zone.world().time().fixed_time;
    const engine::Vec3 bucket = other.transform().position();
    if (engine::GameObject* t = trail.get()) {
        t->transform().set_position({bucket.x, zone.transform().position().y + kTrailLift, bucket.z});
        t->set_active(true);
    }
    SetShown(particles, true);
    return true;
}

bool MudScript::StopTrail(const engine::physics::Collider& other,
                          const engine::Ref<engine::GameObject>& particles) {
    if (!zones::Tagged(other, kBucket)) return false;
    // One volume leaving hides the splash; another still inside shows it again on its next stay.
    SetShown(particles, false);
    return true;
}

}  // namespace trackbed::game
