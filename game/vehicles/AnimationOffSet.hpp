// Scrolls a texture at a fixed rate: the offset is (t * scrollSpeedmove, 0) texture lengths, with t the
// game time since the game started (it stands still while the time scale is 0).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/shape.hpp"

namespace trackbed::game {

class AnimationOffSet : public engine::Component {
  public:
    float scrollSpeedmove = 0.5f;                     // texture lengths per game second
    engine::Ref<engine::render::Shape> meshrenderer;  // taken from the object at start

    void start() override;
    void update() override;
};

}  // namespace trackbed::game
