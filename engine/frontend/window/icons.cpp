// Each icon is a few polygons in a unit square (-0.5..0.5, y down) mapped to the target square. Fills
// are plain triangles (so that touching pieces show no seam) with an anti-aliased outline on top.
#include "engine/frontend/window/icons.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/ui/sprite_art.hpp"

namespace trackbed::engine::frontend::window {
namespace {

// Draws vector pictures into an ImGui draw list: icons and backdrops chosen by name, and sprites
// given as lists of shapes. Icon points are written in a unit square and pass through a Frame,
// which turns, scales and places them, before they are filled as fans or stroked as polylines. A
// sprite marked square takes that same route, while any other is stretched over its rectangle by
// an origin and a scale. Nothing is kept between calls, and later pieces cover earlier ones, so
// the order of the draw calls is part of each picture.
constexpr float kPi = std::numbers::pi_v<float>;

// Turns a point first (c and s are the cosine and sine of the angle), then scales it by the side
// in pixels, then moves it to the centre. With y down a positive angle turns clockwise: at size
// 100 and a quarter turn, (0.5, 0) lands 50 pixels below the centre.
struct Frame {
    ImVec2 centre;
    float size;
    float c, s;
    ImVec2 operator()(float x, float y) const {
        return {centre.x + (x * c - y * s) * size, centre.y + (x * s + y * c) * size};
    }
};

// Scales red, green and blue but keeps alpha, so a darkened detail is as translucent as the body
// it sits on.
ImU32 shade(ImU32 col, float k) {
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(col);
    return ImGui::ColorConvertFloat4ToU32({v.x * k, v.y * k, v.z * k, v.w});
}

// Fills a polygon that is star-shaped around `centre` (every corner visible from it).
void fill_fan(ImDrawList* dl, ImVec2 centre, const std::vector<ImVec2>& pts, ImU32 col) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    const ImVec2 uv = dl->_Data->TexUvWhitePixel;
    // The reservation must match what is written below exactly: a hub plus n corners, and three
    // indices for each of n triangles. Four corners take 5 vertices and 12 indices.
    dl->PrimReserve(n * 3, n + 1);
    // Read after PrimReserve, which may start a new vertex offset and reset the index, and before
    // PrimWriteVtx, which advances it.
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    dl->PrimWriteVtx(centre, uv, col);
    for (const ImVec2& p : pts) dl->PrimWriteVtx(p, uv, col);
    for (int i = 0; i < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        // The modulo closes the fan: with four corners the last triangle is base, base + 4, base +
        // 1.
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (i + 1) % n));
    }
    // The raw triangles have hard edges; this one-pixel closed line smooths them.
    dl->AddPolyline(pts.data(), n, col, ImDrawFlags_Closed, 1.0f);
}

std::vector<ImVec2> poly(const Frame& f, std::initializer_list<ImVec2> unit) {
    std::vector<ImVec2> out;
    for (const ImVec2& p : unit) out.push_back(f(p.x, p.y));
    return out;
}

// Gives 20 points clockwise on screen from the top right corner, five to a corner; the straight
// sides are the joins between one corner's last point and the next one's first. r should not
// exceed half the shorter side, or the corner centres cross over.
std::vector<ImVec2> rounded_rect(const Frame& f, float x0, float y0, float x1, float y1, float r) {
    std::vector<ImVec2> out;
    const float cx[4] = {x1 - r, x1 - r, x0 + r, x0 + r};
    const float cy[4] = {y0 + r, y1 - r, y1 - r, y0 + r};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 4; ++i) {
            // Each corner sweeps a quarter turn from where the last one stopped: k = 0 runs from
            // straight up (-90 degrees) to the right (0), k = 1 from there to straight down (90).
            const float a = -kPi / 2 + (static_cast<float>(k) + static_cast<float>(i) / 4.0f) * kPi / 2;
            out.push_back(f(cx[k] + r * std::cos(a), cy[k] + r * std::sin(a)));
        }
    return out;
}

// The first point is not repeated at the end, so whoever draws the result has to close it.
std::vector<ImVec2> circle(const Frame& f, float x, float y, float r, int segments = 32) {
    std::vector<ImVec2> out;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(f(x + r * std::cos(a), y + r * std::sin(a)));
    }
    return out;
}

// `width` in pixels.
void thick_line(ImDrawList* dl, const std::vector<ImVec2>& pts, float width, ImU32 col) {
    dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), col, ImDrawFlags_None, width);
    // Round the joints and ends so thick strokes do not look cut off.
    for (const ImVec2& p : pts) dl->AddCircleFilled(p, width * 0.5f, col, 12);
}

// Here the width is a share of the icon's side, not pixels: 0.14 in a 100 pixel icon gives a 14
// pixel stroke.
void thick_line(ImDrawList* dl, const Frame& f, std::initializer_list<ImVec2> unit, float width, ImU32 col) {
    thick_line(dl, poly(f, unit), width * f.size, col);
}

// Points right before the frame's turn. The hub at x = 0.05 lies just inside the head, which
// starts at 0.02; from a hub further back in the shaft, the head's rear corners would not be
// visible and the fan would spill outside the outline.
void arrow(ImDrawList* dl, const Frame& f, ImU32 col) {
    fill_fan(dl, f(0.05f, 0),
             poly(f, {{-0.4f, -0.1f},
                      {0.02f, -0.1f},
                      {0.02f, -0.32f},
                      {0.42f, 0},
                      {0.02f, 0.32f},
                      {0.02f, 0.1f},
                      {-0.4f, 0.1f}}),
             col);
}

}  // namespace

std::string_view icon_key(std::string_view name) {
    // The prefix is matched before the case is folded, so "sprite:Lock" gives "lock" but
    // "Sprite:lock" gives nothing.
    if (name.rfind("sprite:", 0) == 0) name.remove_prefix(7);
    // Each name here needs a branch in draw_icon; without one, draw_icon would return true and
    // draw nothing. The table is static because the returned view points into it, and so stays
    // valid after the caller's string is gone.
    static const char* const known[] = {"lock",  "star",  "tick",   "arrow", "pause", "home",  "restart",
                                        "play",  "close", "cross",  "back",  "next",  "check", "circle",
                                        "video", "gear",  "shield", "power", "grid"};
    std::string lower(name);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* k : known)
        if (lower == k) return k;
    return {};
}

bool draw_icon(ImDrawList* dl, std::string_view sprite_name, ImVec2 min, ImVec2 max, ImU32 col, float angle) {
    const std::string_view key = icon_key(sprite_name);
    if (key.empty()) return false;
    // The shorter side sets the square: a 200 by 80 rectangle holds an 80 pixel icon in its
    // middle.
    const float side = std::min(max.x - min.x, max.y - min.y);
    // A known name with no room to draw still counts as known, so the caller is not told to look
    // for another painter.
    if (side <= 0) return true;
    const Frame f{{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, side, std::cos(angle), std::sin(angle)};
    const ImU32 dark = shade(col, 0.45f);

    if (key == "lock") {
        std::vector<ImVec2> shackle;
        for (int i = 0; i <= 16; ++i) {
            // From 180 to 360 degrees the sine is negative, which is upwards here, so the bow runs
            // left to right over the top.
            const float a = kPi + kPi * static_cast<float>(i) / 16.0f;
            shackle.push_back(f(0.2f * std::cos(a), -0.06f + 0.2f * std::sin(a)));
        }
        // Straight legs down to y = 0.05, past the body's top edge at -0.04; the body is drawn
        // afterwards and covers their cut ends.
        shackle.insert(shackle.begin(), f(-0.2f, 0.05f));
        shackle.push_back(f(0.2f, 0.05f));
        dl->AddPolyline(shackle.data(), static_cast<int>(shackle.size()), col, ImDrawFlags_None,
                        0.09f * side);
        fill_fan(dl, f(0, 0.2f), rounded_rect(f, -0.33f, -0.04f, 0.33f, 0.44f, 0.06f), col);
        fill_fan(dl, f(0, 0.14f), circle(f, 0, 0.14f, 0.065f, 16), dark);
        fill_fan(dl, f(0, 0.25f), poly(f, {{-0.03f, 0.15f}, {0.03f, 0.15f}, {0.03f, 0.32f}, {-0.03f, 0.32f}}),
                 dark);
    } else if (key == "star") {
        std::vector<ImVec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting straight up, alternate between tips at 0.5
            // and notches at 0.2. The 0.04 shift evens out the height, which then runs from -0.46
            // to about 0.445; the hub below has to carry the same shift.
            const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
            const float r = i % 2 ? 0.2f : 0.5f;
            pts.push_back(f(r * std::cos(a), 0.04f + r * std::sin(a)));
        }
        fill_fan(dl, f(0, 0.04f), pts, col);
    } else if (key == "tick" || key == "check") {
        thick_line(dl, f, {{-0.32f, 0.02f}, {-0.1f, 0.25f}, {0.34f, -0.26f}}, 0.14f, col);
    } else if (key == "arrow" || key == "next") {
        arrow(dl, f, col);
    } else if (key == "back") {
        // Negating both cosine and sine adds half a turn, so the same arrow points left and still
        // follows the caller's angle.
        arrow(dl, Frame{f.centre, f.size, -f.c, -f.s}, col);
    } else if (key == "pause") {
        fill_fan(dl, f(-0.18f, 0), rounded_rect(f, -0.29f, -0.36f, -0.07f, 0.36f, 0.04f), col);
        fill_fan(dl, f(0.18f, 0), rounded_rect(f, 0.07f, -0.36f, 0.29f, 0.36f, 0.04f), col);
    } else if (key == "play") {
        fill_fan(dl, f(0, 0), poly(f, {{-0.26f, -0.38f}, {0.4f, 0}, {-0.26f, 0.38f}}), col);
    } else if (key == "home") {
        fill_fan(dl, f(0, 0.05f),
                 poly(f, {{0, -0.44f},
                          {0.47f, 0.0f},
                          {0.33f, 0.0f},
                          {0.33f, 0.42f},
                          {-0.33f, 0.42f},
                          {-0.33f, 0.0f},
                          {-0.47f, 0.0f}}),
                 col);
        // The door ends at the same 0.42 as the walls, so no strip of wall shows beneath it.
        fill_fan(dl, f(0, 0.28f), poly(f, {{-0.09f, 0.15f}, {0.09f, 0.15f}, {0.09f, 0.42f}, {-0.09f, 0.42f}}),
                 dark);
    } else if (key == "restart") {
        std::vector<ImVec2> arc;
        // The arc starts 0.55 radians clockwise of the top and sweeps a full turn less 1.3,
        // leaving that gap at the upper left and top for the head.
        const float a0 = -kPi / 2 + 0.55f, a1 = a0 + 2 * kPi - 1.3f;
        for (int i = 0; i <= 28; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / 28.0f;
            arc.push_back(f(0.3f * std::cos(a), 0.3f * std::sin(a)));
        }
        dl->AddPolyline(arc.data(), static_cast<int>(arc.size()), col, ImDrawFlags_None, 0.11f * side);
        // The head points along the arc's direction of travel at its end.
        const float ex = 0.3f * std::cos(a1), ey = 0.3f * std::sin(a1);
        const float tx = -std::sin(a1), ty = std::cos(a1);  // tangent, increasing angle
        const float nx = std::cos(a1), ny = std::sin(a1);   // outward normal
        // The head's base lies across the stroke, 0.34 wide against the arc's 0.11, and its tip
        // reaches 0.2 ahead into the gap. The hub sits slightly ahead of the base so that it is
        // inside the triangle.
        fill_fan(dl, f(ex + tx * 0.05f, ey + ty * 0.05f),
                 poly(f, {{ex + nx * 0.17f, ey + ny * 0.17f},
                          {ex + tx * 0.2f, ey + ty * 0.2f},
                          {ex - nx * 0.17f, ey - ny * 0.17f}}),
                 col);
    } else if (key == "circle") {
        fill_fan(dl, f(0, 0), circle(f, 0, 0, 0.5f, 48), col);
    } else if (key == "video") {
        // A film camera: body, lens cone, and a play mark cut into the body.
        fill_fan(dl, f(-0.1f, 0), rounded_rect(f, -0.44f, -0.24f, 0.18f, 0.24f, 0.06f), col);
        // The narrow end starts at 0.16, inside the body's right edge at 0.18, so the two pieces
        // overlap and no gap shows.
        fill_fan(dl, f(0.32f, 0), poly(f, {{0.16f, -0.06f}, {0.46f, -0.24f}, {0.46f, 0.24f}, {0.16f, 0.06f}}),
                 col);
        fill_fan(dl, f(-0.11f, 0), poly(f, {{-0.2f, -0.12f}, {0.0f, 0}, {-0.2f, 0.12f}}), dark);
    } else if (key == "gear") {
        std::vector<ImVec2> teeth;
        const int n = 8;
        for (int i = 0; i < n * 4; ++i) {
            // Each tooth: two points out, two points in.
            const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n * 4);
            // Of every four points the first two are on the rim and the next two in the valley:
            // 5.6 and 16.9 degrees at 0.48, then 28.1 and 39.4 at 0.36.
            const float r = (i % 4 == 0 || i % 4 == 1) ? 0.48f : 0.36f;
            teeth.push_back(f(r * std::cos(a), r * std::sin(a)));
        }
        fill_fan(dl, f(0, 0), teeth, col);
        // The hole is painted in the darker colour over the wheel, not left open.
        fill_fan(dl, f(0, 0), circle(f, 0, 0, 0.15f, 24), dark);
    } else if (key == "shield") {
        std::vector<ImVec2> outline = poly(f, {{0, -0.46f}, {0.38f, -0.3f}, {0.36f, 0.05f}});
        for (int i = 1; i <= 8; ++i) {  // the lower edges curve into the point
            const float t = static_cast<float>(i) / 8.0f;
            // The factor 1 - 0.3t pulls the edge in from a straight line: at t = 0.5 x is 0.153
            // where a straight edge would have 0.18. At t = 1 x is 0 and y is 0.47, the tip.
            outline.push_back(f(0.36f * (1 - t) * (1 - t * 0.3f), 0.05f + 0.42f * t));
        }
        // The left side mirrors the right going back up. It leaves out t = 1, since the tip is
        // already there, and t = 0, which the next loop adds as (-0.36, 0.05).
        for (int i = 7; i >= 1; --i) {
            const float t = static_cast<float>(i) / 8.0f;
            outline.push_back(f(-0.36f * (1 - t) * (1 - t * 0.3f), 0.05f + 0.42f * t));
        }
        for (const ImVec2& p : poly(f, {{-0.36f, 0.05f}, {-0.38f, -0.3f}})) outline.push_back(p);
        fill_fan(dl, f(0, 0), outline, col);
        thick_line(dl, f, {{-0.14f, 0.0f}, {-0.03f, 0.12f}, {0.16f, -0.12f}}, 0.08f, dark);
    } else if (key == "power") {
        std::vector<ImVec2> arc;
        // Leaves a gap of 1.2 radians centred on the top, through which the upright stroke passes.
        const float a0 = -kPi / 2 + 0.6f, a1 = -kPi / 2 + 2 * kPi - 0.6f;
        for (int i = 0; i <= 32; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / 32.0f;
            arc.push_back(f(0.32f * std::cos(a), 0.04f + 0.32f * std::sin(a)));
        }
        dl->AddPolyline(arc.data(), static_cast<int>(arc.size()), col, ImDrawFlags_None, 0.1f * side);
        thick_line(dl, f, {{0, -0.44f}, {0, -0.04f}}, 0.1f, col);
    } else if (key == "grid") {
        // Tiles 0.34 wide starting at -0.4 and 0.06 cover -0.4 to -0.06 and 0.06 to 0.4, so the
        // gap of 0.12 is centred.
        for (const float x : {-0.4f, 0.06f})
            for (const float y : {-0.4f, 0.06f})
                fill_fan(dl, f(x + 0.17f, y + 0.17f), rounded_rect(f, x, y, x + 0.34f, y + 0.34f, 0.06f),
                         col);
    } else if (key == "close" || key == "cross") {
        thick_line(dl, f, {{-0.3f, -0.3f}, {0.3f, 0.3f}}, 0.13f, col);
        thick_line(dl, f, {{0.3f, -0.3f}, {-0.3f, 0.3f}}, 0.13f, col);
    }
    return true;
}

// Unlike icon_key this does not fold case, so "Pill" is not a backdrop.
bool is_backdrop(std::string_view name) {
    if (name.rfind("sprite:", 0) == 0) name.remove_prefix(7);
    for (const char* k : {"pill", "glow", "button_frame"})
        if (name == k) return true;
    return false;
}

bool draw_backdrop(ImDrawList* dl, std::string_view sprite_name, ImVec2 min, ImVec2 max, ImU32 col) {
    if (!is_backdrop(sprite_name)) return false;
    // is_backdrop strips the prefix from its own copy of the view, so it has to be stripped here
    // again before the comparisons.
    if (sprite_name.rfind("sprite:", 0) == 0) sprite_name.remove_prefix(7);
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0) return true;
    if (sprite_name == "pill") {
        // Rounding by half the shorter side makes the ends half circles: 200 by 60 gets a radius
        // of 30.
        dl->AddRectFilled(min, max, col, std::min(w, h) * 0.5f);
    } else if (sprite_name == "button_frame") {
        // An outline only: it frames what it lies over (a selected tile) without covering it.
        const float t = std::max(3.0f, std::min(w, h) * 0.045f);
        // The stroke is centred on its path, so moving the path in by half the thickness keeps it
        // within min..max. At 200 by 100 the thickness is 4.5 and the inset 2.25.
        dl->AddRect({min.x + t * 0.5f, min.y + t * 0.5f}, {max.x - t * 0.5f, max.y - t * 0.5f}, col,
                    std::min(w, h) * 0.12f, 0, t);
    } else if (sprite_name == "glow") {
        // A halo around whatever it frames: clear inside, brightest at the inner edge, fading outwards,
        // so a highlighted tile's own texts stay readable under it.
        const float band = std::min(w, h) * 0.09f;
        const ImVec4 base = ImGui::ColorConvertU32ToFloat4(col);
        const int steps = 10;
        // Ten nested outlines step from the inner edge outwards. With a shorter side of 100 the
        // band is 9 pixels: the first is inset 8.55 at about 90% of the alpha, the last 0.45 at
        // 0.25%.
        for (int i = 0; i < steps; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / steps;  // 0 inner edge .. 1 outer edge
            ImVec4 c = base;
            c.w = base.w * (1.0f - t) * (1.0f - t);
            const float inset = band * (1.0f - t);
            const float step = band / steps;
            // Each outline is half a pixel thicker than the step, so neighbours overlap and no
            // gaps show between them.
            dl->AddRect({min.x + inset, min.y + inset}, {max.x - inset, max.y - inset},
                        ImGui::ColorConvertFloat4ToU32(c), band * 1.2f, 0, step + 0.5f);
        }
    } else {
        return false;
    }
    return true;
}

namespace {

// A fixed shape ignores col altogether, its alpha included, so it does not fade with the image
// unless its own colour says so. A shade of 1 passes col through without the trip through floats.
ImU32 colour_of(const ui::SpriteShape& shape, ImU32 col) {
    ImU32 c = shape.fixed        ? IM_COL32(shape.color[0], shape.color[1], shape.color[2], shape.color[3])
              : shape.shade == 1 ? col
                                 : shade(col, shape.shade);
    // OR-ing in a full alpha byte gives 255 whatever alpha was there, and leaves the colour as it
    // is.
    if (shape.opaque) c |= IM_COL32(0, 0, 0, 255);
    return c;
}

// One shape of a sprite filling a rectangle: x, y mapped by `origin + p * scale`, lengths by `unit`;
// stripes and ground reach to the edges of `box`.
void draw_shape(ImDrawList* dl, const ui::SpriteShape& shape, ImVec2 origin, ImVec2 scale, float unit,
                ImVec2 min, ImVec2 max, ImU32 col) {
    using Kind = ui::SpriteShape::Kind;
    // i indexes the flat list of floats, not the points: the second point is P(2).
    auto P = [&](std::size_t i) {
        return ImVec2{origin.x + shape.points[i] * scale.x, origin.y + shape.points[i + 1] * scale.y};
    };
    const ImU32 c = colour_of(shape, col);
    // The outline is a share of unit, with a floor in pixels so that it does not vanish when
    // small: 0.02 at unit 50 is 1 pixel, and a min_width of 2 would win. For a rectangle or disc
    // an outline of 0 means filled.
    const float width = std::max(shape.min_width, shape.outline * unit);
    const std::size_t n = shape.points.size() / 2;
    switch (shape.kind) {
        case Kind::Rect: {
            const float r = std::max(shape.min_rounding, shape.rounding * unit);
            const ImDrawFlags flags = shape.top_corners ? ImDrawFlags_RoundCornersTop : 0;
            if (shape.outline > 0)
                dl->AddRect(P(0), P(2), c, r, flags, width);
            else
                dl->AddRectFilled(P(0), P(2), c, r, flags);
            break;
        }
        // The radius scales by unit, not by the two axis scales, so a disc stays round in a
        // stretched rectangle.
        case Kind::Disc:
            if (shape.outline > 0)
                dl->AddCircle(P(0), shape.points[2] * unit, c, shape.segments, width);
            else
                dl->AddCircleFilled(P(0), shape.points[2] * unit, c, shape.segments);
            break;
        case Kind::Polygon: {
            std::vector<ImVec2> pts;
            for (std::size_t i = 0; i < n; ++i) pts.push_back(P(i * 2));
            // There is no hub here as in the icons' fans, so the polygon must be convex, with its
            // points clockwise for the smoothed edge.
            dl->AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), c);
            break;
        }
        case Kind::Line:
            // Writing the bound as i + 1 < n keeps the unsigned count from wrapping when there are
            // no points.
            for (std::size_t i = 0; i + 1 < n; ++i) dl->AddLine(P(i * 2), P(i * 2 + 2), c, width);
            break;
        case Kind::Stripes: {
            const float h = max.y - min.y;
            // points[0] is the stripe's width as a share of the height and must be above zero,
            // since the loop advances by twice the stripe. A height of 100 and 0.2 give 20 pixel
            // stripes with 20 pixel gaps.
            const float stripe = h * shape.points[0];
            dl->PushClipRect(min, max, true);
            // Each stripe leans right by the full height, so the first starts that far left of the
            // box to put its top at the left edge. The clip trims what sticks out.
            for (float x = min.x - h; x < max.x + h; x += stripe * 2)
                dl->AddQuadFilled({x, max.y}, {x + stripe, max.y}, {x + stripe + h, min.y}, {x + h, min.y},
                                  c);
            dl->PopClipRect();
            break;
        }
        case Kind::Ground: {
            // A strip of quads from the skyline down to the bottom edge (a skyline is not convex).
            std::vector<ImVec2> top;
            for (std::size_t i = 0; i < n; ++i) top.push_back(P(i * 2));
            const ImVec2 uv = dl->_Data->TexUvWhitePixel;
            const int segments = static_cast<int>(n) - 1;
            // Two vertices per point and six indices per quad: four points make 3 quads, 8
            // vertices and 18 indices. It takes at least two points to cover anything.
            dl->PrimReserve(segments * 6, static_cast<int>(n) * 2);
            const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
            for (const ImVec2& p : top) {
                dl->PrimWriteVtx(p, uv, c);
                dl->PrimWriteVtx({p.x, max.y}, uv, c);
            }
            for (int i = 0; i < segments; ++i) {
                // Even vertices are on the skyline and odd ones on the bottom edge, so a to a + 3
                // are the quad's top left, bottom left, top right and bottom right when the points
                // run left to right.
                const auto a = static_cast<ImDrawIdx>(base + 2 * i);
                for (const ImDrawIdx k : {a, static_cast<ImDrawIdx>(a + 1), static_cast<ImDrawIdx>(a + 2),
                                          static_cast<ImDrawIdx>(a + 1), static_cast<ImDrawIdx>(a + 3),
                                          static_cast<ImDrawIdx>(a + 2)})
                    dl->PrimWriteIdx(k);
            }
            dl->AddPolyline(top.data(), static_cast<int>(top.size()), c, ImDrawFlags_None, 1.0f);
            break;
        }
    }
}

// One shape of an icon in its (turned) square.
void draw_icon_shape(ImDrawList* dl, const ui::SpriteShape& shape, const Frame& f, ImU32 col) {
    using Kind = ui::SpriteShape::Kind;
    const std::vector<float>& v = shape.points;
    const ImU32 c = colour_of(shape, col);
    const float width = std::max(shape.min_width, shape.outline * f.size);
    std::vector<ImVec2> pts;
    ImVec2 centre = f(0, 0);
    switch (shape.kind) {
        case Kind::Rect:
            // Coordinates and rounding are both shares of the icon's square, so the Frame scales
            // them together and turns the corners too.
            pts = rounded_rect(f, v[0], v[1], v[2], v[3], shape.rounding);
            centre = f((v[0] + v[2]) * 0.5f, (v[1] + v[3]) * 0.5f);
            break;
        case Kind::Disc:
            pts = circle(f, v[0], v[1], v[2], shape.segments ? shape.segments : 32);
            centre = f(v[0], v[1]);
            break;
        case Kind::Polygon: {
            float x = 0, y = 0;
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
                pts.push_back(f(v[i], v[i + 1]));
                x += v[i], y += v[i + 1];
            }
            const auto count = static_cast<float>(pts.size());
            // The average of the corners serves as the fan's hub. It sees every corner of a convex
            // polygon; a concave one must be shaped so that this still holds.
            centre = f(x / count, y / count);
            break;
        }
        case Kind::Line:
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) pts.push_back(f(v[i], v[i + 1]));
            // Returns from within the switch because a line is an open stroke with rounded joints;
            // the closed outline or fill at the end would join its last point to its first.
            thick_line(dl, pts, shape.outline * f.size, c);
            return;
        case Kind::Stripes:
        case Kind::Ground:
            return;  // refused in icons when the art is read
    }
    if (shape.outline > 0)
        dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), c, ImDrawFlags_Closed, width);
    else
        fill_fan(dl, centre, pts, c);
}

}  // namespace

void draw_sprite(ImDrawList* dl, const ui::Sprite& sprite, ImVec2 min, ImVec2 max, ImU32 col, bool picture,
                 float angle) {
    const float w = max.x - min.x, h = max.y - min.y;
    // An empty rectangle stops here, so draw_shape can count on a positive width and height.
    if (w <= 0 || h <= 0) return;
    // Only square sprites use the angle, and they return before the picture is considered.
    if (sprite.square) {
        const float side = std::min(w, h);
        const Frame f{
            {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, side, std::cos(angle), std::sin(angle)};
        for (const ui::SpriteShape& shape : sprite.shapes) draw_icon_shape(dl, shape, f, col);
        return;
    }
    // Points stretch with each axis, while lengths follow the shorter side: at 200 by 100, x = 0.5
    // is 100 pixels in and a radius of 0.1 is 10 pixels.
    for (const ui::SpriteShape& shape : sprite.shapes)
        draw_shape(dl, shape, min, {w, h}, std::min(w, h), min, max, col);
    if (!picture || sprite.picture.empty()) return;
    const ui::SpriteView& v = sprite.view;
    // Pixels per unit of the view, the largest that keeps it within its share of both axes; the
    // view's size must not be zero. At 200 by 100 with fit 1, 1 a view of 4 by 1 gets min(50, 100)
    // = 50.
    const float unit = std::min(w * v.fit[0] / v.size[0], h * v.fit[1] / v.size[1]);
    // at places the view's centre as a share of the rectangle. In that example at 0.5, 0.5 puts
    // the origin at 100 - 4 * 50 / 2 = 0 across and 50 - 25 = 25 down from min.
    const ImVec2 origin{min.x + w * v.at[0] - v.size[0] * unit * 0.5f,
                        min.y + h * v.at[1] - unit * v.size[1] * 0.5f};
    // One unit for both axes keeps the picture's proportions, while min and max remain the whole
    // rectangle so that stripes and ground still reach its edges.
    for (const ui::SpriteShape& shape : sprite.picture)
        draw_shape(dl, shape, origin, {unit, unit}, unit, min, max, col);
}

}  // namespace trackbed::engine::frontend::window
