// The crane's two loads of river sand. The crane's bucket carries this zone: dipping it into the bank
// (a body tagged "sand") shows a load in the bucket; reaching the truck's bed (tagged "truckbody") tips
// the load onto the bed's pile and raises the bar by half over 2 s. The second load fills the bar and
// completes the mission.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/shape.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class SandScript : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> filler;           // the task bar
    engine::Ref<engine::GameObject> sandParticles;   // shown while a load is tipped
    engine::Ref<engine::GameObject> SandObject;      // the pile that grows with each load
    engine::Ref<engine::render::Shape> sandrendrer;  // the load in the bucket
    // The pile's scale after the first and the second load (it grows from what the scene gives it);
    // the scene sizes the pile to the bed it lies in.
    engine::Vec3 halfPileScale{0, 0, 0};
    engine::Vec3 fullPileScale{0, 0, 0};

    static constexpr float kLoadScale = 0.03797122f;  // the shown load's scale on all axes

    void on_trigger_enter(engine::physics::Collider& other) override;
    void HideSand();         // end of the first tipping: the bucket is empty
    void fillar(float val);  // the bar tween's value

    bool HalfFilled() const { return halfFill; }
    bool CompleteFilled() const { return completeFill; }

  private:
    void Tip(float load_seconds, const engine::Vec3& pile, float bar_from, bool hide_after);
    bool halfFill = false;
    bool completeFill = false;
};

}  // namespace trackbed::game
