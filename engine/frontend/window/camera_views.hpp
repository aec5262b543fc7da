// Which scene cameras the window draws this frame, where, and with which layers: the primary view (the
// camera driven by a vehicle or follow camera, else a camera marked main) and then every non-main camera
// (the radar inset) in depth order. Pure engine logic, so it is tested without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/render/shape.hpp"

namespace trackbed::engine::frontend::window {

// Pixel rectangle, origin at the bottom left (as OpenGL counts).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct CameraView {
    const render::Camera* camera = nullptr;
    bool primary = false;
    bool round = false;  // draw inside the circle inscribed in `rect`
    PixelRect rect;      // square for a round inset
    std::uint32_t layer_mask = 0;
    Mat4 view{1.0f};  // world -> OpenGL eye space (z mirrored: the engine is left-handed)
    Mat4 projection{1.0f};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    float near_clip = 0.3f, far_clip = 1000.0f;
};

// The layers a camera draws. A mask of -1 means "everything a normal view shows": every layer except
// "Radar", whose markers only a camera that names that layer in its mask may draw.
std::uint32_t effective_layer_mask(const render::Camera& camera);

// World -> eye matrix of an object's pose (scale ignored), mirrored so that the engine's forward (+z)
// becomes OpenGL's -z.
Mat4 view_matrix(const Vec3& position, const Quat& rotation);

// Views to draw into a window of width x height pixels, primary first, then insets by depth. Only
// cameras that are enabled on objects active in their hierarchy count. The primary view fills the
// window; an inset's viewport is a part of `inset_area` (the interface's letterboxed 16:9 area, so a
// radar sits on the frame the interface draws for it at any window shape), or of the whole window
// when no area is given.
std::vector<CameraView> collect_views(const World& world, int width, int height,
                                      const PixelRect* inset_area = nullptr);

}  // namespace trackbed::engine::frontend::window
