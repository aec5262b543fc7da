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

constexpr float kPi = std::numbers::pi_v<float>;

struct Frame {
    ImVec2 centre;
    float size;
    float c, s;
    ImVec2 operator()(float x, float y) const {
        return {centre.x + (x * c - y * s) * size, centre.y + (x * s + y * c) * size};
    }
};

ImU32 shade(ImU32 col, float k) {
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(col);
    return ImGui::ColorConvertFloat4ToU32({v.x * k, v.y * k, v.z * k, v.w});
}

// Fills a polygon that is star-shaped around `centre` (every corner visible from it).
void fill_fan(ImDrawList* dl, ImVec2 centre, const std::vector<ImVec2>& pts, ImU32 col) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    const ImVec2 uv = dl->_Data->TexUvWhitePixel;
    dl->PrimReserve(n * 3, n + 1);
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    dl->PrimWriteVtx(centre, uv, col);
    for (const ImVec2& p : pts) dl->PrimWriteVtx(p, uv, col);
    for (int i = 0; i < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (i + 1) % n));
    }
    dl->AddPolyline(pts.data(), n, col, ImDrawFlags_Closed, 1.0f);
}

std::vector<ImVec2> poly(const Frame& f, std::initializer_list<ImVec2> unit) {
    std::vector<ImVec2> out;
    for (const ImVec2& p : unit) out.push_back(f(p.x, p.y));
    return out;
}

std::vector<ImVec2> rounded_rect(const Frame& f, float x0, float y0, float x1, float y1, float r) {
    std::vector<ImVec2> out;
    const float cx[4] = {x1 - r, x1 - r, x0 + r, x0 + r};
    const float cy[4] = {y0 + r, y1 - r, y1 - r, y0 + r};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 4; ++i) {
            const float a = -kPi / 2 + (static_cast<float>(k) + static_cast<float>(i) / 4.0f) * kPi / 2;
            out.push_back(f(cx[k] + r * std::cos(a), cy[k] + r * std::sin(a)));
        }
    return out;
}

std::vector<ImVec2> circle(const Frame& f, float x, float y, float r, int segments = 32) {
    std::vector<ImVec2> out;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(f(x + r * std::cos(a), y + r * std::sin(a)));
    }
    return out;
}

void thick_line(ImDrawList* dl, const Frame& f, std::initializer_list<ImVec2> unit, float width, ImU32 col) {
    std::vector<ImVec2> pts = poly(f, unit);
    dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), col, ImDrawFlags_None, width * f.size);
    // Round the joints and ends so thick strokes do not look cut off.
    for (const ImVec2& p : pts) dl->AddCircleFilled(p, width * f.size * 0.5f, col, 12);
}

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
    if (name.rfind("sprite:", 0) == 0) name.remove_prefix(7);
    static const char* const known[] = {"lock", "star",    "coin",  "tick",     "arrow",  "pause",
                                        "home", "restart", "play",  "close",    "cross",  "back",
                                        "next", "check",   "wheel", "steering", "circle", "video",
                                        "gear", "shield",  "power", "grid"};
    std::string lower(name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* k : known)
        if (lower == k) return k;
    return {};
}

bool draw_icon(ImDrawList* dl, std::string_view sprite_name, ImVec2 min, ImVec2 max, ImU32 col, float angle) {
    const std::string_view key = icon_key(sprite_name);
    if (key.empty()) return false;
    const float side = std::min(max.x - min.x, max.y - min.y);
    if (side <= 0) return true;
    const Frame f{{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, side, std::cos(angle), std::sin(angle)};
    const ImU32 dark = shade(col, 0.45f);

    if (key == "lock") {
        std::vector<ImVec2> shackle;
        for (int i = 0; i <= 16; ++i) {
            const float a = kPi + kPi * static_cast<float>(i) / 16.0f;
            shackle.push_back(f(0.2f * std::cos(a), -0.06f + 0.2f * std::sin(a)));
        }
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
            const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
            const float r = i % 2 ? 0.2f : 0.5f;
            pts.push_back(f(r * std::cos(a), 0.04f + r * std::sin(a)));
        }
        fill_fan(dl, f(0, 0.04f), pts, col);
    } else if (key == "coin") {
        fill_fan(dl, f(0, 0), circle(f, 0, 0, 0.46f, 40), col);
        const std::vector<ImVec2> ring = circle(f, 0, 0, 0.34f, 40);
        dl->AddPolyline(ring.data(), static_cast<int>(ring.size()), dark, ImDrawFlags_Closed, 0.05f * side);
        fill_fan(dl, f(0, 0), rounded_rect(f, -0.06f, -0.2f, 0.06f, 0.2f, 0.04f), dark);
    } else if (key == "tick" || key == "check") {
        thick_line(dl, f, {{-0.32f, 0.02f}, {-0.1f, 0.25f}, {0.34f, -0.26f}}, 0.14f, col);
    } else if (key == "arrow" || key == "next") {
        arrow(dl, f, col);
    } else if (key == "back") {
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
        fill_fan(dl, f(0, 0.28f), poly(f, {{-0.09f, 0.15f}, {0.09f, 0.15f}, {0.09f, 0.42f}, {-0.09f, 0.42f}}),
                 dark);
    } else if (key == "restart") {
        std::vector<ImVec2> arc;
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
        fill_fan(dl, f(ex + tx * 0.05f, ey + ty * 0.05f),
                 poly(f, {{ex + nx * 0.17f, ey + ny * 0.17f},
                          {ex + tx * 0.2f, ey + ty * 0.2f},
                          {ex - nx * 0.17f, ey - ny * 0.17f}}),
                 col);
    } else if (key == "wheel" || key == "steering") {
        const std::vector<ImVec2> rim = circle(f, 0, 0, 0.42f, 48);
        dl->AddPolyline(rim.data(), static_cast<int>(rim.size()), col, ImDrawFlags_Closed, 0.12f * side);
        fill_fan(dl, f(0, 0), circle(f, 0, 0, 0.11f, 20), col);
        // Three spokes; the top one is missing so the turn of the wheel reads at a glance.
        thick_line(dl, f, {{0, 0}, {-0.4f, 0.05f}}, 0.08f, col);
        thick_line(dl, f, {{0, 0}, {0.4f, 0.05f}}, 0.08f, col);
        thick_line(dl, f, {{0, 0}, {0, 0.4f}}, 0.08f, col);
        fill_fan(dl, f(0, -0.42f), circle(f, 0, -0.42f, 0.06f, 12), dark);
    } else if (key == "circle") {
        fill_fan(dl, f(0, 0), circle(f, 0, 0, 0.5f, 48), col);
    } else if (key == "video") {
        // A film camera: body, lens cone, and a play mark cut into the body.
        fill_fan(dl, f(-0.1f, 0), rounded_rect(f, -0.44f, -0.24f, 0.18f, 0.24f, 0.06f), col);
        fill_fan(dl, f(0.32f, 0), poly(f, {{0.16f, -0.06f}, {0.46f, -0.24f}, {0.46f, 0.24f}, {0.16f, 0.06f}}),
                 col);
        fill_fan(dl, f(-0.11f, 0), poly(f, {{-0.2f, -0.12f}, {0.0f, 0}, {-0.2f, 0.12f}}), dark);
    } else if (key == "gear") {
        std::vector<ImVec2> teeth;
        const int n = 8;
        for (int i = 0; i < n * 4; ++i) {
            // Each tooth: two points out, two points in.
            const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n * 4);
            const float r = (i % 4 == 0 || i % 4 == 1) ? 0.48f : 0.36f;
            teeth.push_back(f(r * std::cos(a), r * std::sin(a)));
        }
        fill_fan(dl, f(0, 0), teeth, col);
        fill_fan(dl, f(0, 0), circle(f, 0, 0, 0.15f, 24), dark);
    } else if (key == "shield") {
        std::vector<ImVec2> outline = poly(f, {{0, -0.46f}, {0.38f, -0.3f}, {0.36f, 0.05f}});
        for (int i = 1; i <= 8; ++i) {  // the lower edges curve into the point
            const float t = static_cast<float>(i) / 8.0f;
            outline.push_back(f(0.36f * (1 - t) * (1 - t * 0.3f), 0.05f + 0.42f * t));
        }
        for (int i = 7; i >= 1; --i) {
            const float t = static_cast<float>(i) / 8.0f;
            outline.push_back(f(-0.36f * (1 - t) * (1 - t * 0.3f), 0.05f + 0.42f * t));
        }
        for (const ImVec2& p : poly(f, {{-0.36f, 0.05f}, {-0.38f, -0.3f}})) outline.push_back(p);
        fill_fan(dl, f(0, 0), outline, col);
        thick_line(dl, f, {{-0.14f, 0.0f}, {-0.03f, 0.12f}, {0.16f, -0.12f}}, 0.08f, dark);
    } else if (key == "power") {
        std::vector<ImVec2> arc;
        const float a0 = -kPi / 2 + 0.6f, a1 = -kPi / 2 + 2 * kPi - 0.6f;
        for (int i = 0; i <= 32; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / 32.0f;
            arc.push_back(f(0.32f * std::cos(a), 0.04f + 0.32f * std::sin(a)));
        }
        dl->AddPolyline(arc.data(), static_cast<int>(arc.size()), col, ImDrawFlags_None, 0.1f * side);
        thick_line(dl, f, {{0, -0.44f}, {0, -0.04f}}, 0.1f, col);
    } else if (key == "grid") {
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

bool is_backdrop(std::string_view name) {
    if (name.rfind("sprite:", 0) == 0) name.remove_prefix(7);
    for (const char* k :
         {"pill", "hills", "hazard_stripes", "glow", "mode_station", "mode_track", "button_frame"})
        if (name == k) return true;
    return false;
}

bool draw_backdrop(ImDrawList* dl, std::string_view sprite_name, ImVec2 min, ImVec2 max, ImU32 col) {
    if (!is_backdrop(sprite_name)) return false;
    if (sprite_name.rfind("sprite:", 0) == 0) sprite_name.remove_prefix(7);
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0) return true;
    const ImVec2 uv = dl->_Data->TexUvWhitePixel;
    if (sprite_name == "pill") {
        dl->AddRectFilled(min, max, col, std::min(w, h) * 0.5f);
    } else if (sprite_name == "button_frame") {
        // An outline only: it frames what it lies over (a selected tile) without covering it.
        const float t = std::max(3.0f, std::min(w, h) * 0.045f);
        dl->AddRect({min.x + t * 0.5f, min.y + t * 0.5f}, {max.x - t * 0.5f, max.y - t * 0.5f}, col,
                    std::min(w, h) * 0.12f, 0, t);
    } else if (sprite_name == "hills") {
        // Rolling hills along the bottom edge, flat ground below their feet.
        std::vector<ImVec2> top;
        const int n = 96;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / n;
            // The valleys stay in the upper half: whatever lies behind the band's lower half (the
            // menus' horizon) must not show through them.
            const float bump =
                0.76f + 0.15f * std::sin(t * 2 * kPi * 2.2f + 0.6f) + 0.09f * std::sin(t * 2 * kPi * 5.1f);
            top.push_back({min.x + w * t, min.y + h * (1.0f - std::clamp(bump, 0.58f, 1.0f))});
        }
        dl->PrimReserve(n * 6, (n + 1) * 2);
        const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
        for (const ImVec2& p : top) {
            dl->PrimWriteVtx(p, uv, col);
            dl->PrimWriteVtx({p.x, max.y}, uv, col);
        }
        for (int i = 0; i < n; ++i) {
            const auto a = static_cast<ImDrawIdx>(base + 2 * i);
            for (const ImDrawIdx k : {a, static_cast<ImDrawIdx>(a + 1), static_cast<ImDrawIdx>(a + 2),
                                      static_cast<ImDrawIdx>(a + 1), static_cast<ImDrawIdx>(a + 3),
                                      static_cast<ImDrawIdx>(a + 2)})
                dl->PrimWriteIdx(k);
        }
        dl->AddPolyline(top.data(), static_cast<int>(top.size()), col, ImDrawFlags_None, 1.0f);
    } else if (sprite_name == "hazard_stripes") {
        // Stripes at 45 degrees in the colour, dark between them.
        dl->AddRectFilled(min, max, shade(col, 0.18f));
        dl->PushClipRect(min, max, true);
        const float stripe = h * 0.9f;
        for (float x = min.x - h; x < max.x + h; x += stripe * 2) {
            dl->AddQuadFilled({x, max.y}, {x + stripe, max.y}, {x + stripe + h, min.y}, {x + h, min.y}, col);
        }
        dl->PopClipRect();
    } else if (sprite_name == "glow") {
        // A halo around whatever it frames: clear inside, brightest at the inner edge, fading outwards,
        // so a highlighted tile's own texts stay readable under it.
        const float band = std::min(w, h) * 0.09f;
        const ImVec4 base = ImGui::ColorConvertU32ToFloat4(col);
        const int steps = 10;
        for (int i = 0; i < steps; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / steps;  // 0 inner edge .. 1 outer edge
            ImVec4 c = base;
            c.w = base.w * (1.0f - t) * (1.0f - t);
            const float inset = band * (1.0f - t);
            const float step = band / steps;
            dl->AddRect({min.x + inset, min.y + inset}, {max.x - inset, max.y - inset},
                        ImGui::ColorConvertFloat4ToU32(c), band * 1.2f, 0, step + 0.5f);
        }
    } else if (sprite_name == "mode_station" || sprite_name == "mode_track") {
        // The mode card's picture: a panel in the colour with a light pictogram.
        const float r = std::min(w, h) * 0.1f;
        dl->AddRectFilled(min, max, col, r);
        const ImU32 ink = shade(col, 1.6f) | IM_COL32(0, 0, 0, 255);
        const ImU32 deep = shade(col, 0.7f);
        if (sprite_name == "mode_station") {
            // Sleepers and two rails along the bottom, and a station hall behind them: roof, walls, three
            // arched doors.
            const float gx = min.x + w * 0.08f, gw = w * 0.84f;
            const float rail_y = min.y + h * 0.78f;
            for (float x = gx; x < gx + gw; x += gw / 14)
                dl->AddRectFilled({x, rail_y - h * 0.05f}, {x + gw / 28, rail_y + h * 0.09f}, deep, 2);
            dl->AddRectFilled({gx, rail_y - h * 0.02f}, {gx + gw, rail_y + h * 0.005f}, ink);
            dl->AddRectFilled({gx, rail_y + h * 0.045f}, {gx + gw, rail_y + h * 0.07f}, ink);
            const float bx0 = min.x + w * 0.22f, bx1 = min.x + w * 0.78f;
            const float roof = min.y + h * 0.14f, eaves = min.y + h * 0.32f, floor = min.y + h * 0.66f;
            dl->AddTriangleFilled({bx0 - w * 0.04f, eaves}, {(bx0 + bx1) / 2, roof}, {bx1 + w * 0.04f, eaves},
                                  ink);
            dl->AddRectFilled({bx0, eaves}, {bx1, floor}, ink);
            const float dw = (bx1 - bx0) / 7;
            for (int i = 0; i < 3; ++i) {
                const float dx = bx0 + dw * (1 + 2 * static_cast<float>(i));
                dl->AddRectFilled({dx, eaves + (floor - eaves) * 0.3f}, {dx + dw, floor}, deep, dw * 0.5f,
                                  ImDrawFlags_RoundCornersTop);
            }
        } else {
            // A track running away to the horizon, its sleepers closer together with distance, and a
            // signal at its side.
            const float cx = min.x + w * 0.45f;
            const float horizon = min.y + h * 0.18f, near = max.y - h * 0.06f;
            auto at = [&](float t, float side) {  // t: 0 near .. 1 at the horizon; side -1 left, +1 right
                const float k = 1.0f - t;
                return ImVec2{cx + side * w * 0.3f * k, horizon + (near - horizon) * k};
            };
            for (int i = 0; i < 9; ++i) {
                const float t = 1.0f - std::pow(0.78f, static_cast<float>(i) + 0.5f);
                const float t2 = t + 0.025f * (1 - t);
                const ImVec2 a0 = at(t, -1.25f), a1 = at(t, 1.25f), b0 = at(t2, -1.25f), b1 = at(t2, 1.25f);
                dl->AddQuadFilled(a0, a1, b1, b0, deep);
            }
            const float thick = std::max(2.0f, w * 0.014f);
            dl->AddLine(at(0, -1), at(0.97f, -1), ink, thick);
            dl->AddLine(at(0, 1), at(0.97f, 1), ink, thick);
            const float sx = min.x + w * 0.84f, foot = min.y + h * 0.72f;
            dl->AddRectFilled({sx, min.y + h * 0.36f}, {sx + w * 0.02f, foot}, ink);
            dl->AddRectFilled({sx - w * 0.03f, min.y + h * 0.16f}, {sx + w * 0.05f, min.y + h * 0.42f}, ink,
                              w * 0.01f);
            dl->AddCircleFilled({sx + w * 0.01f, min.y + h * 0.23f}, w * 0.018f, IM_COL32(230, 60, 50, 255));
            dl->AddCircleFilled({sx + w * 0.01f, min.y + h * 0.34f}, w * 0.018f, IM_COL32(60, 200, 90, 255));
        }
    } else {
        return false;
    }
    return true;
}

namespace {

// One shape of a sprite in a frame: x, y mapped by `origin + p * scale`, lengths by `unit`.
void draw_shape(ImDrawList* dl, const ui::SpriteShape& shape, ImVec2 origin, ImVec2 scale, float unit,
                ImU32 col) {
    auto P = [&](std::size_t i) {
        return ImVec2{origin.x + shape.points[i] * scale.x, origin.y + shape.points[i + 1] * scale.y};
    };
    const ImU32 c = shape.shade == 1 ? col : shade(col, shape.shade);
    const float width = std::max(shape.min_width, shape.outline * unit);
    switch (shape.kind) {
        case ui::SpriteShape::Kind::Rect:
            if (shape.outline > 0)
                dl->AddRect(P(0), P(2), c, shape.rounding * unit, 0, width);
            else
                dl->AddRectFilled(P(0), P(2), c, shape.rounding * unit);
            break;
        case ui::SpriteShape::Kind::Disc:
            dl->AddCircleFilled(P(0), shape.points[2] * unit, c, shape.segments);
            break;
        case ui::SpriteShape::Kind::Quad:
            dl->AddQuadFilled(P(0), P(2), P(4), P(6), c);
            break;
        case ui::SpriteShape::Kind::Line:
            dl->AddLine(P(0), P(2), c, width);
            break;
    }
}

}  // namespace

void draw_sprite(ImDrawList* dl, const ui::Sprite& sprite, ImVec2 min, ImVec2 max, ImU32 col, bool picture) {
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0) return;
    for (const ui::SpriteShape& shape : sprite.shapes)
        draw_shape(dl, shape, min, {w, h}, std::min(w, h), col);
    if (!picture || sprite.picture.empty()) return;
    const ui::SpriteView& v = sprite.view;
    const float unit = std::min(w * v.fit[0] / v.size[0], h * v.fit[1] / v.size[1]);
    const ImVec2 origin{min.x + w * v.at[0] - v.size[0] * unit * 0.5f,
                        min.y + h * v.at[1] - unit * v.size[1] * 0.5f};
    for (const ui::SpriteShape& shape : sprite.picture)
        draw_shape(dl, shape, origin, {unit, unit}, unit, col);
}

}  // namespace trackbed::engine::frontend::window
