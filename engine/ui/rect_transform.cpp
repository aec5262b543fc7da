#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace trackbed::engine::ui {
namespace {

// An element's layout rectangle in its own layout space, and the map from that space to reference
// units (point * scale + offset), which carries the scales of the element and its ancestors.
struct Frame {
    Rect local = kReferenceRect;
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
};

bool is_root(const GameObject& o) {
    const Transform* parent = o.transform().parent();
    if (!parent) return true;
    // A canvas with no canvas above it fills the reference area whatever its parents are.
    return o.get_component<Canvas>() && !parent->game_object().get_component_in_parent<Canvas>();
}

Rect layout_in(const RectTransform& rt, const Rect& parent) {
    const Vec2 amin = parent.min() + rt.anchor_min * parent.size();
    const Vec2 amax = parent.min() + rt.anchor_max * parent.size();
    const Vec2 box = amax - amin;
    const Vec2 size = box + rt.size_delta;
    const Vec2 pivot_point = amin + box * rt.pivot + rt.anchored_position;
    const Vec2 min = pivot_point - size * rt.pivot;
    return Rect{min.x, min.y, size.x, size.y};
}

Frame frame_of(const GameObject& o) {
    if (is_root(o)) return Frame{};
    const Frame parent = frame_of(o.transform().parent()->game_object());
    Frame f;
    Vec2 pivot{0.5f, 0.5f};
    if (const auto* rt = o.get_component<RectTransform>()) {
        f.local = layout_in(*rt, parent.local);
        pivot = rt->pivot;
    } else {
        f.local = parent.local;
    }
    const Vec3& s3 = o.transform().local_scale();
    const Vec2 s{s3.x, s3.y};
    // Scaling about the pivot point p: x -> p + (x - p) * s, then the parent's map.
    const Vec2 p = f.local.min() + f.local.size() * pivot;
    f.scale = parent.scale * s;
    f.offset = parent.offset + parent.scale * p * (Vec2{1, 1} - s);
    return f;
}

Rect to_reference(const Frame& f) {
    Vec2 a = f.offset + f.local.min() * f.scale;
    Vec2 b = f.offset + f.local.max() * f.scale;
    // A negative scale mirrors the element; its rectangle is the same area.
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

Rect RectTransform::rect() const {
    return rect_of(game_object());
}

Vec2 RectTransform::layout_size() const {
    return frame_of(game_object()).local.size();
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchor_min = anchor_max = pivot = anchor;
    anchored_position = position;
    size_delta = size;
}

void RectTransform::stretch() {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    anchored_position = {0, 0};
    size_delta = {0, 0};
}

void RectTransform::set_active(bool active) {
    game_object().set_active(active);
}

Rect rect_of(const GameObject& object) {
    return to_reference(frame_of(object));
}

Vec2 scale_of(const GameObject& object) {
    return frame_of(object).scale;
}

Rect clip_of(const GameObject& object) {
    Rect clip = kReferenceRect;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->game_object();
        if (o.get_component<RectMask>()) clip = clip.intersect(rect_of(o));
        if (is_root(o)) break;
    }
    return clip;
}

Canvas* root_canvas_of(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->game_object().get_component<Canvas>()) found = c;
    return found;
}

}  // namespace trackbed::engine::ui
