/*
 * Turns the world's enabled cameras into a list of views with pixel rectangle, layer mask and
 * matrices. The primary camera comes first and spans the window; the non-main ones follow by
 * depth, placed within the inset area. Each view points at its camera in the world, so the list
 * must not outlive it.
 */
#include "engine/frontend/window/camera_views.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/layers.hpp"
#include "engine/physics/primary_camera.hpp"

namespace trackbed::engine::frontend::window {

std::uint32_t effective_layer_mask(const render::Camera& camera) {
    // An explicit mask is taken bit for bit, which is how a camera gets to draw the Radar layer.
    // If no layer has that name, -1 keeps all 32 bits.
    if (camera.culling_mask != -1) return static_cast<std::uint32_t>(camera.culling_mask);
    std::uint32_t mask = 0xffffffffu;
    if (auto radar = layer_from_name("Radar")) mask &= ~(1u << static_cast<unsigned>(*radar));
    return mask;
}

Mat4 view_matrix(const Vec3& position, const Quat& rotation) {
    const Mat4 pose = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The mirror applies after the inverse pose: a point 5 units ahead is (0, 0, 5) in camera
    // space and ends at (0, 0, -5). It makes the determinant negative, so triangle winding flips.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

namespace {

// `area`: the pixels the camera's 0..1 viewport spans (bottom-left origin).
CameraView make_view(const render::Camera& c, bool primary, const PixelRect& area) {
    CameraView v;
    v.camera = &c;
    v.primary = primary;
    v.round = c.round_inset;
    const Vec4 vp = glm::clamp(c.viewport, Vec4(0), Vec4(1));
    const float w = static_cast<float>(area.width), h = static_cast<float>(area.height);
    PixelRect r{area.x + static_cast<int>(std::lround(vp.x * w)),
                area.y + static_cast<int>(std::lround(vp.y * h)), static_cast<int>(std::lround(vp.z * w)),
                static_cast<int>(std::lround(vp.w * h))};
    // Offset and size are rounded separately and may overshoot: in 101 pixels, a viewport at 0.5
    // of width 0.5 gives 51 + 51 = 102, so the width is cut to 50.
    r.width = std::min(r.width, area.x + area.width - r.x);
    r.height = std::min(r.height, area.y + area.height - r.y);
    // A 300 x 200 rectangle becomes a 200 square moved 50 pixels right.
    if (v.round) {  // the circle inscribed in the viewport, centred
        const int side = std::min(r.width, r.height);
        r.x += (r.width - side) / 2;
        r.y += (r.height - side) / 2;
        r.width = r.height = side;
    }
    v.rect = r;
    v.layer_mask = effective_layer_mask(c);
    const Transform& t = c.game_object().transform();
    v.position = t.position();
    const Quat q = t.rotation();
    v.forward = q * kForward;
    v.view = view_matrix(v.position, q);
    v.near_clip = std::max(c.near_clip, 0.01f);
    // Keeps far beyond near, as the projection divides by their difference.
    v.far_clip = std::max(c.far_clip, v.near_clip + 0.01f);
    const float aspect = r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
    const float fov = glm::radians(std::clamp(c.field_of_view, 1.0f, 179.0f));
    v.projection = glm::perspective(fov, aspect, v.near_clip, v.far_clip);
    return v;
}

}  // namespace

std::vector<CameraView> collect_views(const World& world, int width, int height,
                                      const PixelRect* inset_area) {
    std::vector<const render::Camera*> cams;
    for (const render::Camera* c : world.find_objects_of_type<render::Camera>())
        if (c->enabled()) cams.push_back(c);

    const render::Camera* primary = physics::primary_camera(world);

    std::vector<CameraView> views;
    if (width <= 0 || height <= 0) return views;
    const PixelRect window{0, 0, width, height};
    if (primary) views.push_back(make_view(*primary, true, window));
    // An empty area counts as none given, so the insets fall back to the window.
    const PixelRect& area =
        inset_area && inset_area->width > 0 && inset_area->height > 0 ? *inset_area : window;
    std::vector<const render::Camera*> insets;
    for (const render::Camera* c : cams)
        if (!c->main) insets.push_back(c);
    // Stable, so cameras of equal depth keep the order in which the world listed them.
    std::stable_sort(insets.begin(), insets.end(),
                     [](const render::Camera* a, const render::Camera* b) { return a->depth < b->depth; });
    for (const render::Camera* c : insets) {
        CameraView v = make_view(*c, false, area);
        if (v.rect.width > 0 && v.rect.height > 0) views.push_back(v);
    }
    return views;
}

}  // namespace trackbed::engine::frontend::window
