/*
 * Turns one frame of Dear ImGui draw data into few OpenGL draw calls. draw() makes its GL objects
 * on first use through ensure(), has ui_batches() regroup the triangles, then uploads vertices and
 * indices and issues one call per visible batch. ui_batches() first lets spread_fans() rewrite
 * fans in a private copy of the indices, then cuts each command into plain and textured pieces and
 * merges pieces where the drawing order allows. The vertices are uploaded untouched, so indices
 * are rebased to the lists laid end to end, and both steps must walk the lists in the same order.
 */
#include "engine/frontend/window/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/frontend/window/gl_program.hpp"

namespace trackbed::engine::frontend::window {

namespace {

constexpr const char* kTexturedVertex = R"(#version 330 core
layout (location = 0) in vec2 a_position;
layout (location = 1) in vec2 a_uv;
layout (location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";
constexpr const char* kTexturedFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";
// Colour stays at location 2 although location 1 goes unused: both programs read the same vertex
// array, whose attribute layout ensure() sets once.
constexpr const char* kPlainVertex = R"(#version 330 core
layout (location = 0) in vec2 a_position;
layout (location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";
constexpr const char* kPlainFragment = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Exact comparison is enough, because clips are copied around and not recomputed, and kUnclipped
// is a single constant.
bool same_clip(const ImVec4& a, const ImVec4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool on(const ImDrawVert& v, ImVec2 uv) {
    return v.uv.x == uv.x && v.uv.y == uv.y;
}

// The sign tells which way the path a, b, c turns, and the size is twice the triangle's area:
// (0,0), (2,0), (0,2) gives 2 * 2 - 0 * 0 = 4 for an area of 2.
float twice_area(ImVec2 a, ImVec2 b, ImVec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// A convex polygon of one colour and one texture point, corners in order, none turning back.
bool plain_convex(const std::vector<ImDrawIdx>& poly, const ImDrawVert* vtx) {
    const ImDrawVert& first = vtx[poly[0]];
    int sign = 0;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ImDrawVert& v = vtx[poly[i]];
        if (v.col != first.col || v.uv.x != first.uv.x || v.uv.y != first.uv.y) return false;
        const float turn = twice_area(v.pos, vtx[poly[(i + 1) % n]].pos, vtx[poly[(i + 2) % n]].pos);
        // Corners on a straight line, or doubled ones, turn neither way and must not decide the
        // sign.
        if (std::abs(turn) < 1e-6f) continue;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// The same polygon in as many triangles, each cut off with the corner that makes it largest: a few big
// triangles inside and the thin ones along the outline.
void triangulate(const std::vector<ImDrawIdx>& poly, const ImDrawVert* vtx, ImDrawIdx* out) {
    // Each entry is a chain of corners closed by the edge from its last to its first. A chain
    // lo..hi yields hi - lo - 1 triangles however it is split: five corners (0..4) with apex 2
    // give one triangle and the chains 0..2 and 2..4 with one each. That makes three, as many as
    // the fan had, so the result fits exactly in the fan's place.
    std::vector<std::pair<std::size_t, std::size_t>> chains{{0, poly.size() - 1}};
    while (!chains.empty()) {
        const auto [lo, hi] = chains.back();
        chains.pop_back();
        if (hi - lo < 2) continue;
        std::size_t apex = lo + 1;
        // Starting below zero lets even a triangle of no area win, so the triangle count does not
        // depend on the shape.
        float best = -1;
        for (std::size_t m = lo + 1; m < hi; ++m) {
            const float a = std::abs(twice_area(vtx[poly[lo]].pos, vtx[poly[m]].pos, vtx[poly[hi]].pos));
            if (a > best) best = a, apex = m;
        }
        *out++ = poly[lo];
        *out++ = poly[apex];
        *out++ = poly[hi];
        // Both parts keep the corners in their old order, so the triangles keep the polygon's
        // winding.
        chains.push_back({lo, apex});
        chains.push_back({apex, hi});
    }
}

}  // namespace

// A fan shows in the indices as 0 1 2, 0 2 3, 0 3 4: each triangle begins with the run's first
// corner and takes up the previous one's last. The loop stretches j over such triangles while the
// new corner also has the first corner's colour.
void spread_fans(ImDrawIdx* idx, unsigned count, const ImDrawVert* vtx) {
    std::vector<ImDrawIdx> poly;
    unsigned i = 0;
    while (i + 2 < count) {
        unsigned j = i;  // the run's last triangle
        // The outline's soft edge that follows a fan starts at the fan's corner too; its outer points
        // are transparent, which ends the run.
        while (j + 5 < count && idx[j + 3] == idx[i] && idx[j + 4] == idx[j + 2] &&
               vtx[idx[j + 5]].col == vtx[idx[i]].col)
            j += 3;
        // With i = 0 and j = 6 the run is (6 - 0) / 3 + 1 = 3 triangles. Runs of one or two stay
        // as they are; a rectangle's halves, for one, are equal along either diagonal.
        const unsigned triangles = (j - i) / 3 + 1;
        if (triangles >= 3) {
            // The corners are copied out first because triangulate() writes over the very indices
            // they come from. Three triangles give five corners: two from here and one from each
            // triangle.
            poly.assign({idx[i], idx[i + 1]});
            for (unsigned t = i; t <= j; t += 3) poly.push_back(idx[t + 2]);
            if (plain_convex(poly, vtx)) triangulate(poly, vtx, idx + i);
        }
        i = j + 3;
    }
}

namespace {

// How far back a piece may move past batches it does not overlap to join one it can share a call with.
constexpr std::size_t kLookBack = 16;

bool overlap(const ImVec4& a, const ImVec4& b) {
    // A pixel of slack: two boxes that only touch may still share a pixel's centre.
    return a.x <= b.z + 1 && b.x <= a.z + 1 && a.y <= b.w + 1 && b.y <= a.w + 1;
}

// The scissor box of a clip rectangle (GL's: from the bottom left, in framebuffer pixels), rounded
// outwards: every pixel the rectangle touches stays. Truncating the corners (as Dear ImGui's own
// renderer does) cut up to a pixel off the right and the top whenever the interface's scale put an
// element's edges between pixels (1280 x 720: two thirds of a pixel per unit), so circles and pills
// came out flat on those sides.
struct Scissor {
    // All zero stands for nothing visible; scissor_of() returns it for an empty clip and draw()
    // skips such a batch.
    int x = 0, y = 0, w = 0, h = 0;
};

int framebuffer_height(const ImDrawData& data) {
    return static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
}

Scissor scissor_of(const ImVec4& clip, const ImDrawData& data) {
    const ImVec2 o = data.DisplayPos, k = data.FramebufferScale;
    const ImVec2 min{(clip.x - o.x) * k.x, (clip.y - o.y) * k.y},
        max{(clip.z - o.x) * k.x, (clip.w - o.y) * k.y};
    // Tested before rounding, since an empty clip at 10.5 would otherwise widen to the pixel from
    // 10 to 11.
    if (max.x <= min.x || max.y <= min.y) return {};
    const float fb_h = static_cast<float>(framebuffer_height(data));
    const int x0 = static_cast<int>(std::floor(min.x)), x1 = static_cast<int>(std::ceil(max.x));
    const int y0 = static_cast<int>(std::floor(fb_h - max.y)), y1 = static_cast<int>(std::ceil(fb_h - min.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether the scissor box of `clip` lets through every pixel the triangles in `box` can cover.
bool inside(const ImVec4& box, const ImVec4& clip, const ImDrawData& data) {
    const Scissor s = scissor_of(clip, data);
    const ImVec2 o = data.DisplayPos, k = data.FramebufferScale;
    // Undoes the flip in scissor_of(): y = 699 and h = 11 in 720 rows give top = 10, so the box
    // covers 10 to 21. Testing against the rounded box, not the clip itself, matches what GL will
    // really cut.
    const float top = static_cast<float>(framebuffer_height(data) - s.y - s.h);  // rows counted from the top
    return (box.x - o.x) * k.x >= static_cast<float>(s.x) &&
           (box.z - o.x) * k.x <= static_cast<float>(s.x + s.w) && (box.y - o.y) * k.y >= top &&
           (box.w - o.y) * k.y <= top + static_cast<float>(s.h);
}

struct Piece {
    ImTextureID texture = nullptr;
    ImVec4 clip{}, box{};
    std::vector<unsigned>* indices = nullptr;
};

}  // namespace

void ui_batches(const ImDrawData& data, ImTextureID atlas, ImVec2 white_uv, UiBatches& out) {
    out.batches.clear();
    out.indices.clear();
    // Each batch's indices while they are gathered; a piece may join a batch drawn before others.
    std::vector<std::vector<unsigned>> gathered;
    // One entry per batch, parallel to `gathered` and out.batches: the bounds of all pieces the
    // batch holds so far.
    std::vector<ImVec4> boxes;
    // A copy, because spread_fans() rewrites indices in place and the draw data is const.
    std::vector<ImDrawIdx> local;
    unsigned vertex_base = 0;
    auto place = [&](ImTextureID texture, ImVec4 clip, const ImDrawVert* vtx, unsigned first,
                     const ImDrawIdx* idx, unsigned count) {
        if (count == 0) return;
        // Starts inside out, so the first vertex sets all four sides.
        ImVec4 box{1e9f, 1e9f, -1e9f, -1e9f};
        for (unsigned i = 0; i < count; ++i) {
            const ImVec2 p = vtx[idx[i]].pos;
            box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
        }
        // A clip rectangle that cuts nothing of the piece need not keep it apart from others.
        if (inside(box, clip, data)) clip = kUnclipped;
        // One past the end means that no batch was found and a new one is needed.
        std::size_t target = out.batches.size();
        // Walks back from the newest batch. The match is tested before the overlap: joining a
        // batch puts the piece after that batch's own triangles, so overlapping them is harmless,
        // while overlapping any batch passed on the way would change which shape lies on top.
        for (std::size_t k = out.batches.size(), steps = 0; k-- > 0 && steps < kLookBack; ++steps) {
            const UiBatch& b = out.batches[k];
            if (b.texture == texture && same_clip(b.clip, clip)) {
                target = k;
                break;
            }
            if (overlap(boxes[k], box)) break;  // drawn over it: the piece may not move before it
        }
        if (target == out.batches.size()) {
            UiBatch b;
            b.texture = texture;
            b.clip = clip;
            out.batches.push_back(b);
            gathered.emplace_back();
            boxes.push_back(box);
        } else {
            ImVec4& b = boxes[target];
            // The union may take in empty space between pieces. That can only prevent a later
            // merge, not allow a wrong one.
            b = {std::min(b.x, box.x), std::min(b.y, box.y), std::max(b.z, box.z), std::max(b.w, box.w)};
        }
        std::vector<unsigned>& into = gathered[target];
        for (unsigned i = 0; i < count; ++i) into.push_back(first + idx[i]);
    };
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        local.assign(list.IdxBuffer.Data, list.IdxBuffer.Data + list.IdxBuffer.Size);
        for (const ImDrawCmd& c : list.CmdBuffer) {
            // Callbacks ask the interface renderer of Dear ImGui's examples for state changes; the
            // game's lists have none.
            if (c.UserCallback || c.ElemCount == 0) continue;
            const ImDrawVert* vtx = list.VtxBuffer.Data + c.VtxOffset;
            ImDrawIdx* idx = local.data() + c.IdxOffset;
            // Indices count from the command's vertex offset within its list; adding the vertices
            // of the earlier lists makes them valid in the shared buffer.
            const unsigned first = vertex_base + c.VtxOffset;
            // Another texture has no known white pixel, so its command stays whole and textured.
            if (c.TextureId != atlas) {
                place(c.TextureId, c.ClipRect, vtx, first, idx, c.ElemCount);
                continue;
            }
            spread_fans(idx, c.ElemCount, vtx);
            unsigned start = 0;
            ImTextureID texture = nullptr;
            // Cuts the command into runs of one kind. With two plain triangles followed by two
            // glyph triangles, the change shows at i = 6: indices 0 to 5 are placed as plain,
            // start becomes 6, and the call after the loop places the remaining six with the
            // atlas.
            for (unsigned i = 0; i + 2 < c.ElemCount; i += 3) {
                const bool plain = on(vtx[idx[i]], white_uv) && on(vtx[idx[i + 1]], white_uv) &&
                                   on(vtx[idx[i + 2]], white_uv);
                const ImTextureID t = plain ? nullptr : atlas;
                // Without i > start, a command that opens with a textured triangle would place an
                // empty run, as `texture` begins as null.
                if (i > start && t != texture) {
                    place(texture, c.ClipRect, vtx, first, idx + start, i - start);
                    start = i;
                }
                texture = t;
            }
            place(texture, c.ClipRect, vtx, first, idx + start, c.ElemCount - start);
        }
        // Advances by the whole list, once all its commands are done, since they share its
        // vertices.
        vertex_base += static_cast<unsigned>(list.VtxBuffer.Size);
    }
    for (std::size_t k = 0; k < out.batches.size(); ++k) {
        out.batches[k].first_index = static_cast<unsigned>(out.indices.size());
        out.batches[k].count = static_cast<unsigned>(gathered[k].size());
        out.indices.insert(out.indices.end(), gathered[k].begin(), gathered[k].end());
    }
}

// Deleting GL objects needs the context still current. Names that are 0 were not created and are
// skipped.
UiRenderer::~UiRenderer() {
    if (textured_) glDeleteProgram(textured_);
    if (plain_) glDeleteProgram(plain_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

// A nonzero vao_ marks a finished set-up. failed_ is kept for good, so a failing link is neither
// retried nor logged on each frame.
bool UiRenderer::ensure() {
    if (failed_) return false;
    if (vao_) return true;
    std::string why;
    textured_ = link_program(kTexturedVertex, kTexturedFragment, "interface", &why);
    if (textured_) plain_ = link_program(kPlainVertex, kPlainFragment, "interface colour", &why);
    if (!textured_ || !plain_) {
        Log::error("window: " + why + " (the interface is not drawn)");
        failed_ = true;
        return false;
    }
    textured_projection_ = glGetUniformLocation(textured_, "u_projection");
    textured_sampler_ = glGetUniformLocation(textured_, "u_texture");
    plain_projection_ = glGetUniformLocation(plain_, "u_projection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // draw() calls this before it records the caller's state, so bindings changed here must be put
    // back here, or draw() would later restore the wrong ones.
    GLint vao = 0, array = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, so binding vao_ later brings ibo_
    // along. The array buffer binding is not, which is why it is saved and restored separately.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
    // Normalised: colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, col)));
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(array));
    return true;
}

int UiRenderer::draw(const ImDrawData& data, int fb_w, int fb_h) {
    // ensure() comes last, so an empty frame builds nothing.
    if (fb_w <= 0 || fb_h <= 0 || data.TotalVtxCount == 0 || !ensure()) return 0;
    // Commands are recognised as the atlas's by this texture id, so it must be the one that was
    // set when the lists were recorded.
    const ImFontAtlas* fonts = ImGui::GetIO().Fonts;
    ui_batches(data, fonts->TexID, fonts->TexUvWhitePixel, batches_);

    // What the scene renderer left bound comes back afterwards.
    GLint program = 0, texture = 0, vao = 0, array = 0, active = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // The texture query answers for the active unit, so unit 0 is selected first, after the
    // caller's active unit has been saved.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array);
    GLint src_rgb = 0, dst_rgb = 0, src_alpha = 0, dst_alpha = 0, eq_rgb = 0, eq_alpha = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src_rgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst_rgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &src_alpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dst_alpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &eq_rgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eq_alpha);
    GLint viewport[4] = {}, scissor_box[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor_box);
    const GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE),
                    depth = glIsEnabled(GL_DEPTH_TEST), stencil = glIsEnabled(GL_STENCIL_TEST),
                    scissor = glIsEnabled(GL_SCISSOR_TEST);

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up: half-opaque paint over an empty target
    // leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fb_w, fb_h);
    // A sampler object left on unit 0 would override the filtering set on the textures themselves.
    glBindSampler(0, 0);

    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, maps the display area to clip space with y pointing down. For 1280 x 720
    // at the origin, x = 640 gives 1 - 1 = 0, y = 0 gives 1 (top) and y = 720 gives -2 + 1 = -1
    // (bottom).
    const float projection[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    // Uniforms belong to a program, so each gets its own copy. textured_ is left in use, which is
    // what used_program starts from below.
    glUseProgram(plain_);
    glUniformMatrix4fv(plain_projection_, 1, GL_FALSE, projection);
    glUseProgram(textured_);
    glUniformMatrix4fv(textured_projection_, 1, GL_FALSE, projection);
    glUniform1i(textured_sampler_, 0);

    // Every list in one buffer: one upload a frame instead of one per list.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Reserves the full size without data; the loop then fills it in list order, the order
    // ui_batches() counted vertex_base in.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.TotalVtxCount) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 nullptr, GL_STREAM_DRAW);
    GLintptr vtx_at = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto vtx_size =
            static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert));
        glBufferSubData(GL_ARRAY_BUFFER, vtx_at, vtx_size, list.VtxBuffer.Data);
        vtx_at += vtx_size;
    }
    // Goes into ibo_ only because vao_ is bound at this point.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches_.indices.size() * sizeof(unsigned)),
                 batches_.indices.data(), GL_STREAM_DRAW);

    GLuint used_program = textured_;
    ImTextureID bound = nullptr;
    int calls = 0;
    for (const UiBatch& batch : batches_.batches) {
        // The marker's huge corners are caught here and do not reach the conversion to whole
        // pixels.
        const Scissor box =
            same_clip(batch.clip, kUnclipped) ? Scissor{0, 0, fb_w, fb_h} : scissor_of(batch.clip, data);
        if (box.w <= 0 || box.h <= 0) continue;
        glScissor(box.x, box.y, box.w, box.h);
        const GLuint want = batch.texture ? textured_ : plain_;
        // Program and texture are switched only on a change; a plain batch leaves the bound
        // texture in place for the next textured one.
        if (want != used_program) glUseProgram(used_program = want);
        if (batch.texture && batch.texture != bound) {
            bound = batch.texture;
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(bound)));
        }
        // The last argument is a byte offset into the index buffer: first_index 6 becomes 24 with
        // four-byte indices.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.first_index) * sizeof(unsigned)));
        ++calls;
    }

    glUseProgram(static_cast<GLuint>(program));
    // Unit 0 is still active, so the texture returns to the unit it was read from; only then is
    // the caller's unit selected again.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTexture(static_cast<GLenum>(active));
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(array));
    glBlendEquationSeparate(static_cast<GLenum>(eq_rgb), static_cast<GLenum>(eq_alpha));
    glBlendFuncSeparate(static_cast<GLenum>(src_rgb), static_cast<GLenum>(dst_rgb),
                        static_cast<GLenum>(src_alpha), static_cast<GLenum>(dst_alpha));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor_box[0], scissor_box[1], scissor_box[2], scissor_box[3]);
    auto restore = [](GLenum cap, GLboolean was) { was ? glEnable(cap) : glDisable(cap); };
    restore(GL_BLEND, blend);
    restore(GL_CULL_FACE, cull);
    restore(GL_DEPTH_TEST, depth);
    restore(GL_STENCIL_TEST, stencil);
    restore(GL_SCISSOR_TEST, scissor);
    return calls;
}

}  // namespace trackbed::engine::frontend::window
