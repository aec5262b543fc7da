/*
 * Reduces a frame's draw lists to one 64-bit number and uses repeats of it to choose between
 * drawing the lists straight into the window and blending a texture that already holds them.
 * draw() makes that choice, ensure() creates the GL objects on first need, and composite() does
 * the blend. The two paths meet in kept_, which names the lists the texture holds and returns to 0
 * when its contents are lost. The GL context must be current for drawing and for the release of
 * what was created.
 */
#include "engine/frontend/window/ui_cache.hpp"

#include <imgui.h>

#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/frontend/window/gl_program.hpp"

namespace trackbed::engine::frontend::window {

namespace {

// The picture holds colours already multiplied by their coverage (the interface renderer blends its
// alpha channel as coverage), so it is laid over the scene with ONE, ONE_MINUS_SRC_ALPHA.
constexpr const char* kVertex = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_picture;
void main() { o_color = texture(u_picture, v_uv); }
)";

}  // namespace

UiCache::~UiCache() {
    release();
}

// Zeroing the names makes a second call harmless: the destructor may follow a failed ensure(). A
// cache that never made a picture makes no GL calls here.
void UiCache::release() {
    release_picture();
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_ = vao_ = 0;
}

// Leaves the program and vertex array alive, so the next picture needs only a texture and
// framebuffer. Clearing kept_ stops draw() from matching a picture that is gone.
void UiCache::release_picture() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
    kept_ = 0;
}

std::uint64_t UiCache::fingerprint(const ImDrawData& data, int fb_w, int fb_h) {
    std::uint64_t h = kFingerprintSeed;
    const int size[2] = {fb_w, fb_h};
    h = fingerprint_bytes(h, size, sizeof size);
    h = fingerprint_bytes(h, &data.DisplayPos, sizeof data.DisplayPos);
    h = fingerprint_bytes(h, &data.DisplaySize, sizeof data.DisplaySize);
    h = fingerprint_bytes(h, &data.FramebufferScale, sizeof data.FramebufferScale);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        h = fingerprint_bytes(h, list->VtxBuffer.Data,
                              static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        h = fingerprint_bytes(h, list->IdxBuffer.Data,
                              static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        // Commands are hashed field by field, so padding bytes inside the struct cannot make equal
        // frames look different.
        for (const ImDrawCmd& c : list->CmdBuffer) {
            h = fingerprint_bytes(h, &c.ClipRect, sizeof c.ClipRect);
            h = fingerprint_bytes(h, &c.TextureId, sizeof c.TextureId);
            const unsigned counts[3] = {c.VtxOffset, c.IdxOffset, c.ElemCount};
            h = fingerprint_bytes(h, counts, sizeof counts);
            const void* callback = reinterpret_cast<const void*>(c.UserCallback);
            h = fingerprint_bytes(h, &callback, sizeof callback);
        }
    }
    // 0 is reserved for "no picture" in kept_ and "no previous frame" in last_, so a hash of 0
    // becomes 1.
    return h == 0 ? 1 : h;
}

bool UiCache::ensure(int w, int h) {
    if (failed_) return false;
    // Same size: the texture and kept_ stay untouched, so the picture remains usable.
    if (fbo_ && w == width_ && h == height_) return true;
    if (!program_) {
        program_ = link_program(kVertex, kFragment, "interface picture", nullptr);
        if (!program_) {
            failed_ = true;
            return false;
        }
        sampler_ = glGetUniformLocation(program_, "u_picture");
        // The shader builds its triangle from gl_VertexID and reads no attributes, but a core
        // profile still needs a vertex array bound to draw.
        glGenVertexArrays(1, &vao_);
    }
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // failed_ is set after a full release, so later frames draw straight through without trying
    // the driver again.
    if (!ok) {
        release();
        failed_ = true;
        return false;
    }
    width_ = w;
    height_ = h;
    // The new storage has undefined contents, so no fingerprint may match until draw() has filled
    // it.
    kept_ = 0;
    return true;
}

void UiCache::composite() {
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Half-covered white is stored as 0.5 with alpha 0.5; over a scene value of 0.2 it gives 0.5 +
    // 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(sampler_, 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

// Overlapping triangles count again each time. A rectangle filling a 100 x 50 window is two
// triangles of 2500, so 5000 / 5000 = 1; two such layers reach kWorthKeeping. An empty window
// gives 0.
float UiCache::covered_screens(const ImDrawData& data) {
    double area = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        for (const ImDrawCmd& c : list->CmdBuffer) {
            if (c.UserCallback) continue;
            for (unsigned i = 0; i + 2 < c.ElemCount; i += 3) {
                const ImDrawIdx* idx = list->IdxBuffer.Data + c.IdxOffset + i;
                const ImVec2 a = list->VtxBuffer[static_cast<int>(c.VtxOffset + idx[0])].pos;
                const ImVec2 b = list->VtxBuffer[static_cast<int>(c.VtxOffset + idx[1])].pos;
                const ImVec2 d = list->VtxBuffer[static_cast<int>(c.VtxOffset + idx[2])].pos;
                // Half the cross product of two edges; its sign depends on the winding, hence abs.
                area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5;
            }
        }
    }
    const double screen = static_cast<double>(data.DisplaySize.x) * data.DisplaySize.y;
    return screen > 0 ? static_cast<float>(area / screen) : 0.0f;
}

int UiCache::draw(ImDrawData* data, int fb_w, int fb_h) {
    const std::uint64_t f = fingerprint(*data, fb_w, fb_h);
    // The first frame of new lists counts 0, so the fourth identical frame reaches kSteadyFrames
    // and can make the picture.
    same_frames_ = f == last_ ? same_frames_ + 1 : 0;
    last_ = f;
    // A picture is made only for lists that held for a few frames: one that changes every other frame
    // (a blinking hint) would pay for drawing it twice.
    // Laying the picture over the scene blends every pixel of the window once: cheaper than drawing
    // the lists only when they cover the window about twice over (the menus' layered panels), not a
    // mission's sparse HUD.
    if (same_frames_ == kSteadyFrames) worth_keeping_ = covered_screens(*data) >= kWorthKeeping;
    const bool steady = same_frames_ >= kSteadyFrames && worth_keeping_;
    // kept_ is tested again because ensure() clears it when it has to rebuild the texture.
    if (f == kept_ && ensure(fb_w, fb_h) && kept_ == f) {
        unused_frames_ = 0;
        composite();
        return 1;
    }
    // ensure() runs only for steady lists, so changing ones never allocate a texture.
    if (!steady || !ensure(fb_w, fb_h)) {
        // A window-sized picture nobody lays over the scene any more (a mission's HUD after the menus)
        // is given back; the next steady menu makes it again.
        if (texture_ && ++unused_frames_ >= kReleaseAfterFrames) {
            release_picture();
            Log::info("window: interface picture given back");
        }
        return renderer_.draw(*data, fb_w, fb_h);
    }
    unused_frames_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, fb_w, fb_h);
    // glClear obeys the scissor box, so a leftover one would keep old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    // Transparent black leaves the scene unchanged wherever the interface draws nothing.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const int calls = renderer_.draw(*data, fb_w, fb_h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    kept_ = f;
    composite();
    return calls + 1;
}

}  // namespace trackbed::engine::frontend::window
