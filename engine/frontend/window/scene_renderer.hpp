// The 3D renderer of scene shapes on OpenGL 3.3 core: generated meshes, per-shape colour and procedural
// pattern, a directional sun with a PCF-filtered shadow map, hemisphere ambient light, distance fog and
// a sky gradient; the primary camera view, then insets (the round radar) through a stencil circle.
// Needs a current GL context with a stencil buffer; construct after the context exists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/frontend/window/camera_views.hpp"

namespace trackbed::engine::frontend::window {

struct RenderStats {
    int draw_calls = 0;
    int shapes = 0;  // draws of shapes in the primary view (a merged batch of them counts once)
    std::vector<PixelRect> round_insets;  // where round views were drawn (for their frames)
};

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and builds the meshes and the shadow map. False, with the reason, when the
    // context cannot (a shader that fails to compile names its stage and the driver's message).
    bool init(std::string* why);
    // Draws every view of the world into the default framebuffer of width x height pixels; insets
    // (the radar) are placed within `inset_area` (see collect_views).
    void render(const World& world, int width, int height, const PixelRect& inset_area, RenderStats& stats);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trackbed::engine::frontend::window
