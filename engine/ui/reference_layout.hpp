// The interface's coordinate space and how it maps to a window. Every interface rectangle lives in a
// reference space of 1920 x 1080 units with the origin at the top left, x to the right and y DOWN (as
// window pixels run). The window shows that 16:9 area as large as fits, centred, with bars on the
// sides (wider windows) or above and below (taller windows); the inverse maps a window pixel back to a
// reference point so that a click lands on the element drawn under it.
#pragma once

#include "engine/core/math.hpp"

namespace trackbed::engine::ui {

inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;

// An axis-aligned rectangle: top-left corner (x, y) and size, in reference units (y down).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and top edges inside, right and bottom edges outside, so that two touching rectangles never
    // both claim a point; an empty rectangle contains nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool empty() const { return !(width > 0 && height > 0); }
    // The common part of two rectangles (empty, with zero size, when they do not meet).
    Rect intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// The whole reference area: the rectangle a root Canvas fills.
inline constexpr Rect kReferenceRect{0, 0, kReferenceWidth, kReferenceHeight};

// Where the reference area sits in a window of a given size in pixels.
struct ReferenceLayout {
    float scale = 1.0f;  // window pixels per reference unit
    Vec2 offset{0, 0};   // window pixel of the reference area's top-left corner (the bar size)
    Vec2 window{kReferenceWidth, kReferenceHeight};

    // The largest centred 16:9 area of a window of width x height pixels (y down, origin top left).
    // A window of zero or negative size gets scale 0 and maps every pixel outside the reference area.
    static ReferenceLayout fit(float window_width, float window_height);

    // Reference point -> window pixel.
    Vec2 to_window(Vec2 reference_point) const;
    Rect to_window(const Rect& reference_rect) const;
    // Window pixel -> reference point. Pixels in the bars map outside 0..1920 x 0..1080, where nothing
    // is hit.
    Vec2 to_reference(Vec2 window_pixel) const;
    // The reference area in window pixels (the part that is not bars).
    Rect safe_area() const { return to_window(kReferenceRect); }
};

}  // namespace trackbed::engine::ui
