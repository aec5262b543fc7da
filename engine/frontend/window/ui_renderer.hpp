// Draws the interface's Dear ImGui lists into the bound framebuffer. Most of the interface is plain
// colour (panels, bars, buttons, vector icons) and only the glyphs need the font atlas; a software
// renderer pays for a texture fetch in every covered pixel, several times the price of the colour
// alone, so the triangles that sample only the atlas's white pixel are drawn with a program that reads
// no texture. The picture is the same: the white pixel is (1, 1, 1, 1).
// Needs the GL context the lists are drawn into; construct after it exists.
#pragma once

#include <imgui.h>

#include <vector>

#include "engine/frontend/window/gl.hpp"

namespace trackbed::engine::frontend::window {

// One draw call: a range of the frame's indices, drawn with the plain-colour program or with the
// texture, inside a scissor rectangle (window units; kUnclipped: the whole framebuffer).
inline const ImVec4 kUnclipped{-1e9f, -1e9f, 1e9f, 1e9f};
struct UiBatch {
    unsigned first_index = 0, count = 0;
    ImTextureID texture = nullptr;  // null: plain colour
    ImVec4 clip{};
};

struct UiBatches {
    std::vector<UiBatch> batches;
    std::vector<unsigned> indices;  // into all lists' vertices laid end to end
};

// The lists cut into draw calls that give the same picture. A command is cut where its triangles go
// from plain colour to textured and back (a triangle is plain when its three corners sit on `white_uv`
// of the atlas `atlas`), and fans are re-cut (spread_fans). A piece joins an earlier call of the same
// texture and clip when nothing drawn between them overlaps it: blending order only matters where
// shapes overlap. So a panel, its icon, its text and the next panel take two calls, not four. A clip
// rectangle that cuts nothing of a piece does not keep it apart.
void ui_batches(const ImDrawData& data, ImTextureID atlas, ImVec2 white_uv, UiBatches& out);

// Dear ImGui fills a convex shape (a rounded panel, a disc) as a fan of triangles from its first corner.
// A software renderer shades every 4x4 block a triangle touches, so a fan of thin triangles has the
// blocks near its first corner shaded once per triangle. Each such fan of `count` indices into `vtx`
// is rewritten in place as a split of the same polygon into large triangles inside and small ones along
// the outline: the same pixels, each drawn once, in the same colour, at a fraction of the shading.
// Fans of several colours or of a shape that is not convex are left as they are.
void spread_fans(ImDrawIdx* idx, unsigned count, const ImDrawVert* vtx);

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the lists over what the framebuffer of fb_w x fb_h pixels holds, blending as Dear ImGui's
    // own renderer does, and leaves the GL state as it found it. Returns the draw calls it took (0
    // also when its programs do not build; the reason is logged once).
    int draw(const ImDrawData& data, int fb_w, int fb_h);

  private:
    bool ensure();

    GLuint textured_ = 0, plain_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLint textured_projection_ = -1, textured_sampler_ = -1, plain_projection_ = -1;
    bool failed_ = false;
    UiBatches batches_;
};

}  // namespace trackbed::engine::frontend::window
