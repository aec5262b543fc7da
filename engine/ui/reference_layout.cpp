/*
 * Intersects rectangles and maps between reference units and window pixels. The scale and offset
 * chosen by fit serve both directions, so to_reference undoes to_window while the scale is
 * positive.
 */
#include "engine/ui/reference_layout.hpp"

#include <algorithm>
#include <cmath>

namespace trackbed::engine::ui {

Rect Rect::intersect(const Rect& o) const {
    const float l = std::max(left(), o.left());
    const float t = std::max(top(), o.top());
    const float r = std::min(right(), o.right());
    const float b = std::min(bottom(), o.bottom());
    // Rectangles that merely share an edge count as not meeting.
    if (!(r > l && b > t)) return Rect{l, t, 0, 0};
    return Rect{l, t, r - l, b - t};
}

ReferenceLayout ReferenceLayout::fit(float window_width, float window_height) {
    ReferenceLayout l;
    l.window = {window_width, window_height};
    if (!(window_width > 0 && window_height > 0)) {
        l.scale = 0;
        l.offset = {0, 0};
        return l;
    }
    // The tighter axis decides: 2560 x 1080 gives min(1.33, 1) = 1 and side bars of 320 pixels.
    l.scale = std::min(window_width / kReferenceWidth, window_height / kReferenceHeight);
    l.offset = {(window_width - kReferenceWidth * l.scale) * 0.5f,
                (window_height - kReferenceHeight * l.scale) * 0.5f};
    return l;
}

Vec2 ReferenceLayout::to_window(Vec2 p) const {
    return offset + p * scale;
}

Rect ReferenceLayout::to_window(const Rect& r) const {
    const Vec2 min = to_window(r.min());
    return Rect{min.x, min.y, r.width * scale, r.height * scale};
}

Vec2 ReferenceLayout::to_reference(Vec2 px) const {
    // Avoids dividing by zero and returns a point outside the reference area.
    if (!(scale > 0)) return {-1, -1};
    return (px - offset) / scale;
}

}  // namespace trackbed::engine::ui
