#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace trackbed::engine::ui {

Vec2 ScrollRect::content_offset() const {
    const RectTransform* c = content.get();
    return c ? c->anchored_position : Vec2{0, 0};
}

void ScrollRect::scroll_to(Vec2 anchored_position) {
    if (RectTransform* c = content.get()) c->anchored_position = anchored_position;
}

Rect ScrollRect::viewport_rect() const {
    if (const RectTransform* v = viewport.get()) return v->rect();
    return rect_of(game_object());
}

void ScrollRect::scroll_by(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // The content follows the pointer on screen (reference units); its anchored position is in its
    // parent's layout units, which differ when a parent is scaled.
    const Transform* parent = c->transform().parent();
    const Vec2 unit = parent ? scale_of(parent->game_object()) : Vec2{1, 1};
    Vec2 move = delta;
    if (clamped) {
        // Keep the content covering the viewport on an axis where it is larger, and inside it where it
        // is smaller. Content placed out of bounds by code may move back, never further out.
        const Rect view = viewport_rect();
        const Rect r = c->rect();
        for (int axis = 0; axis < 2; ++axis) {
            const float lo = r.min()[axis], hi = r.max()[axis];
            const float vlo = view.min()[axis], vhi = view.max()[axis];
            const bool larger = hi - lo >= vhi - vlo;
            const float a = larger ? vhi - hi : vlo - lo;
            const float b = larger ? vlo - lo : vhi - hi;
            move[axis] = std::clamp(move[axis], std::min(a, 0.0f), std::max(b, 0.0f));
        }
    }
    for (int axis = 0; axis < 2; ++axis) delta[axis] = unit[axis] != 0 ? move[axis] / unit[axis] : 0.0f;
    c->anchored_position += delta;
}

}  // namespace trackbed::engine::ui
