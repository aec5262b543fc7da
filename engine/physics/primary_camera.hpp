// Which scene camera shows the player's view, and where a world point appears in it. The window draws
// with this camera, and the game points at things it shows (a guide's arrow at the screen's edge), so
// both take the choice from here.
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/render/shape.hpp"

namespace trackbed::engine::physics {

// The primary view: among enabled main cameras, one that a vehicle or follow camera moves wins over a
// fixed one; among equals the higher depth, then the first created. nullptr when there is none.
const render::Camera* primary_camera(const World& world);

// Where `point` lands on a view of `window` pixels (origin top left, y down) that fills the window.
// A point behind the camera lands below the view, on the side it lies (its direction from the centre
// says which way to turn round), and `in_front` is false.
struct ViewPoint {
    Vec2 pixel{0, 0};
    bool in_front = false;
};
ViewPoint project_point(const render::Camera& camera, const Vec3& point, Vec2 window);

}  // namespace trackbed::engine::physics
