// What the two layer-raising zones share (IncreaseSand, IncreaseCement): each body tagged "Dest" that
// enters counts one delivery on the zone's counter, and while such bodies lie on it the layer (child 0)
// rises, 1 m per game second, up to 0.23 m local height. It never sinks again.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/FillCounter.hpp"
#include "game/zones/SurfaceSteps.hpp"

namespace trackbed::game::zones {

template <class Counter>
class RaiseLayerZone : public engine::Component {
  public:
    static constexpr const char* kTag = "Dest";

    void start() override { child = game_object().child(0); }  // the layer
    void on_trigger_enter(engine::physics::Collider& other) override {
        if (!Tagged(other, kTag)) return;
        if (auto* counter = Counter::Instance.get()) counter->FillingSand();
    }
    void on_trigger_stay(engine::physics::Collider& other) override {
        if (!Tagged(other, kTag)) return;
        if (auto* c = child.get()) RaiseLayer(c->transform(), world().time().fixed_delta_time);
    }

  private:
    engine::Ref<engine::GameObject> child;
};

}  // namespace trackbed::game::zones
