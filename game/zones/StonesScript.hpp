// Stones at their target. On a solid body (a truck's bed), every collision of a body tagged "stones"
// counts on the zone's own bar (0.054 each; the 20th completes the mission), bounces included. As a
// trigger (a basket), a stone that falls in is re-tagged "Untagged", so that it counts once, and
// reported to the stones counter (DiggerFiller).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class StonesScript : public engine::Component {
  public:
    int stonesAmount = 0;                   // collisions of stones with the zone's solid body
    engine::Ref<engine::ui::Image> filler;  // the zone's own bar (collisions)

    static constexpr float kStep = 0.054f;
    static constexpr int kCompleting = 20;
    static constexpr const char* kTag = "stones";

    void start() override;
    void on_collision_enter(const engine::physics::Collision& collision) override;
    void on_trigger_enter(engine::physics::Collider& other) override;
};

}  // namespace trackbed::game
