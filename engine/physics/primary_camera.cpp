#include "engine/physics/primary_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/follow_camera.hpp"
#include "engine/physics/vehicle_camera.hpp"

namespace trackbed::engine::physics {

namespace {
bool follow_driven(const render::Camera& c) {
    const GameObject& o = c.game_object();
    auto* v = o.get_component<VehicleCamera>();
    auto* f = o.get_component<FollowCamera>();
    return (v && v->enabled()) || (f && f->enabled());
}
}  // namespace

const render::Camera* primary_camera(const World& world) {
    const render::Camera* primary = nullptr;
    for (const render::Camera* c : world.find_objects_of_type<render::Camera>()) {
        if (!c->enabled() || !c->main) continue;
        if (!primary) {
            primary = c;
            continue;
        }
        const bool cf = follow_driven(*c), pf = follow_driven(*primary);
        if ((cf && !pf) || (cf == pf && c->depth > primary->depth)) primary = c;
    }
    return primary;
}

ViewPoint project_point(const render::Camera& camera, const Vec3& point, Vec2 window) {
    const Transform& t = camera.game_object().transform();
    // The camera's own frame: x right, y up, z forward.
    Vec3 local = glm::inverse(t.rotation()) * (point - t.position());
    ViewPoint out;
    out.in_front = local.z > 1e-3f;
    if (!out.in_front) {
        // Behind: below the view, on the side it lies (left stays left), so that the direction from
        // the centre says "turn round, this way".
        local.z = std::max(-local.z, 1e-3f);
        local.y = -std::abs(local.y) - local.z;
    }
    const float aspect = window.y > 0 ? window.x / window.y : 1.0f;
    const float half = std::tan(glm::radians(std::clamp(camera.field_of_view, 1.0f, 179.0f)) * 0.5f);
    const float nx = local.x / (local.z * half * aspect), ny = local.y / (local.z * half);
    out.pixel = {(nx + 1.0f) * 0.5f * window.x, (1.0f - ny) * 0.5f * window.y};
    return out;
}

}  // namespace trackbed::engine::physics
