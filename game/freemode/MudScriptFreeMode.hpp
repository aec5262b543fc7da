// A mud pit in free roam: the digger's bucket draws its trail and splashes as in the mission's mud pit,
// the splash following the bucket, and nothing fills or completes (there is no task to finish).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/reflect/field_codec.hpp"
#include "game/zones/MudScript.hpp"

namespace trackbed::game {

class MudScriptFreeMode : public engine::Component {
  public:
    engine::reflect::TemplateRef trailObj;       // one copy per dip
    engine::Ref<engine::physics::RigidBody> rb;  // a digger's body; nothing here reads its speed
    engine::Ref<engine::GameObject> particles;   // the splash, on (at the bucket) while the bucket is in

    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

  private:
    engine::Ref<engine::GameObject> trail;
    MudScript::Dip dip_;
};

}  // namespace trackbed::game
