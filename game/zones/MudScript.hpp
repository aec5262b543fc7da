// The mud pit the digger clears: while its bucket (a collider tagged "bucket") is in the mud, a trail
// follows the bucket just above the mud and the splash plays; every physics step in which the digger
// also moves faster than 1 m/s adds 0.001 to the bar, and the full bar completes the mission once.
// Each dip leaves its own trail in the mud.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class MudScript : public engine::Component {
  public:
    engine::reflect::TemplateRef trailObj;       // one copy per dip
    engine::Ref<engine::ui::Image> filler;       // the task bar
    engine::Ref<engine::physics::RigidBody> rb;  // the digger's body
    engine::Ref<engine::GameObject> particles;   // the splash, on while the bucket is in

    static constexpr float kStep = 0.001f;      // bar units per moving step
    static constexpr float kMinSpeed = 1.0f;    // m/s
    static constexpr float kTrailLift = 0.03f;  // metres above the zone's own height

    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

    // A bucket is several volumes, each entering on its own: one dip is one trail. The physics step in
    // which a bucket volume was last in the mud (-1: never).
    struct Dip {
        double last_step = -1.0;
    };

    // The trail and the splash, shared with the free-roam mud pit (which has no bar). Each is false for
    // a body that is not the bucket, and does nothing then. A volume entering while another was in the
    // mud in the step before is the same dip and starts no trail.
    static bool StartTrail(engine::Component& zone, const engine::physics::Collider& other,
                           const engine::reflect::TemplateRef& trailObj,
                           engine::Ref<engine::GameObject>& trail, Dip& dip);
    static bool DrawTrail(const engine::Component& zone, const engine::physics::Collider& other,
                          const engine::Ref<engine::GameObject>& trail,
                          const engine::Ref<engine::GameObject>& particles, Dip& dip);
    static bool StopTrail(const engine::physics::Collider& other,
                          const engine::Ref<engine::GameObject>& particles);

  private:
    engine::Ref<engine::GameObject> trail;
    Dip dip_;
    bool complete = false;
    // A bucket is several colliders, each with its own stay: the bar moves once per physics step.
    double counted_step_ = -1.0;
};

}  // namespace trackbed::game
