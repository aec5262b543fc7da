// A section of the track bed that the water truck wets: each entry of a body tagged "Water" counts one
// delivery on WaterFiller, and while water stays on it the wet look of the pressed surface (the second
// material of child 1: its second Shape) comes up from fully clear, 0.08 alpha per physics step, until
// a step finds it at 0.2 or more: it ends at 0.24 and never dries.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/shape.hpp"

namespace trackbed::game {

class WaterCollision : public engine::Component {
  public:
    engine::Ref<engine::render::Shape> sandMaterial;  // child 1's second material, taken at start

    static constexpr const char* kTag = "Water";
    static constexpr double kWetAlpha = 0.2;  // a step that finds the alpha below this adds kAlphaStep
    static constexpr float kAlphaStep = 0.08f;

    void start() override;  // takes the material and makes it fully clear
    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_trigger_stay(engine::physics::Collider& other) override;
    void SetMaterialAphla(float alpha);  // adds alpha to the material's opacity

  private:
    engine::Ref<engine::GameObject> child2;
    engine::Color colorAlpha{0, 0, 0, 0};
};

}  // namespace trackbed::game
