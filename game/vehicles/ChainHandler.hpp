// Scrolls a chain's or a track's texture with its vehicle's speed: the offset is (t * speed * 0.25, 0)
// with t the game time since the game started and speed the controller's current speed (km/h). It is
// recomputed from the absolute time, so a change of speed makes the texture jump.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/render/shape.hpp"

namespace trackbed::game {

class ChainHandler : public engine::Component {
  public:
    float scrollSpeedmove = 0.5f;                                // kept for the scene; not used by the chain
    engine::Ref<engine::render::Shape> meshrenderer;             // taken from the object at start
    engine::Ref<engine::physics::VehicleController> cantroller;  // whose speed drives the scroll

    static constexpr float kScale = 0.25f;

    void start() override;
    void update() override;
};

}  // namespace trackbed::game
