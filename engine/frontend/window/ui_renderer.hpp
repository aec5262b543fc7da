// Draws the interface's Dear ImGui lists into the bound framebuffer. Most of the interface is plain
// colour (panels, bars, buttons, vector icons) and only the glyphs need the font atlas; a software
// renderer pays for a texture fetch in every covered pixel, several times the price of the colour
// alone, so the triangles that sample only the atlas's white pixel are drawn with a program that reads
// no texture. The picture is the same: the white pixel is (1, 1, 1, 1).
// Needs the GL context the lists are drawn into; construct after it exists.
#pragma once

#include <GL/glew.h>

#include <vector>

#include <imgui.h>

namespace trackbed::engine::frontend::window {

// One draw call: a range of the frame's index buffer, drawn with the plain-colour program or with the
// texture, inside a scissor rectangle (the list's clip rectangle, window units).
struct UiBatch {
    unsigned first_index = 0;  // into all lists' indices laid end to end
    unsigned count = 0;
    int base_vertex = 0;       // into all lists' vertices laid end to end
    ImTextureID texture = nullptr;  // null: plain colour
    ImVec4 clip{};
};

// The lists cut into batches in drawing order. A command is cut where its triangles go from plain
// colour to textured and back (a triangle is plain when its three corners sit on `white_uv` of the
// atlas `atlas`); neighbouring pieces that can share a draw call are joined.
std::vector<UiBatch> ui_batches(const ImDrawData& data, ImTextureID atlas, ImVec2 white_uv);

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
    std::vector<UiBatch> batches_;
    std::vector<ImDrawIdx> indices_;  // the frame's, all lists end to end
};

}  // namespace trackbed::engine::frontend::window
