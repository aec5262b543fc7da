// The interface's picture kept between frames. A software renderer spends most of a menu frame
// blending the interface's full-window layers; while the draw lists stay the same from frame to frame
// the picture is drawn once into a texture and laid over the scene from there (one blended pass).
// Needs the GL context the interface renderer draws into; construct after it exists.
#pragma once

#include <cstdint>

#include "engine/frontend/window/gl.hpp"
#include "engine/frontend/window/ui_renderer.hpp"

struct ImDrawData;

namespace trackbed::engine::frontend::window {

class UiCache {
  public:
    UiCache() = default;
    ~UiCache();
    UiCache(const UiCache&) = delete;
    UiCache& operator=(const UiCache&) = delete;

    // Draws the interface into the bound window framebuffer of fb_w x fb_h pixels: straight through
    // while it changes, from the kept picture once a few frames in a row drew the same lists. Returns
    // the draw calls it took (1: the kept picture alone).
    int draw(ImDrawData* data, int fb_w, int fb_h);

    // What decides whether two frames drew the same: every vertex, index and command of the lists.
    static std::uint64_t fingerprint(const ImDrawData& data, int fb_w, int fb_h);
    // The lists' triangles' area, in windows (2: they cover the window twice over).
    static float covered_screens(const ImDrawData& data);

  private:
    bool ensure(int w, int h);
    void release();
    void release_picture();
    void composite();

    UiRenderer renderer_;
    GLuint fbo_ = 0, texture_ = 0, program_ = 0, vao_ = 0;
    GLint sampler_ = -1;
    int width_ = 0, height_ = 0;
    static constexpr int kSteadyFrames = 3;
    static constexpr float kWorthKeeping = 2.0f;
    std::uint64_t last_ = 0;      // the previous frame's fingerprint
    int same_frames_ = 0;         // frames in a row whose fingerprint was the previous one's
    bool worth_keeping_ = false;  // the steady lists cover enough of the window to pay for a picture
    std::uint64_t kept_ = 0;      // the picture's fingerprint (0: none)
    bool failed_ = false;         // the driver refused the target: always draw straight through
    static constexpr int kReleaseAfterFrames = 120;
    int unused_frames_ = 0;  // frames in a row drawn straight through while a picture is allocated
};

}  // namespace trackbed::engine::frontend::window
