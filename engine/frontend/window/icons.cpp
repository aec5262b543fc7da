// Each icon is a few polygons in a unit square (-0.5..0.5, y down) mapped to the target square. Fills
// are plain triangles (so that touching pieces show no seam) with an anti-aliased outline on top.
#include "engine/frontend/window/icons.hpp"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <imgui_internal.h>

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
             poly(f, {{-0.4f, -0.1f}, {0.02f, -0.1f}, {0.02f, -0.32f}, {0.42f, 0}, {0.02f, 0.32f}, {0.02f, 0.1f},
                      {-0.4f, 0.1f}}),
             col);
}

}  // namespace

std::string_view icon_key(std::string_view name) {
    if (name.rfind("sprite:", 0) == 0) name.remove_prefix(7);
    static const char* const known[] = {"lock", "star", "coin", "tick", "arrow", "pause", "home", "restart",
                                        "play", "close", "cross", "back", "next", "check", "wheel", "steering"};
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
        dl->AddPolyline(shackle.data(), static_cast<int>(shackle.size()), col, ImDrawFlags_None, 0.09f * side);
        fill_fan(dl, f(0, 0.2f), rounded_rect(f, -0.33f, -0.04f, 0.33f, 0.44f, 0.06f), col);
        fill_fan(dl, f(0, 0.14f), circle(f, 0, 0.14f, 0.065f, 16), dark);
        fill_fan(dl, f(0, 0.25f), poly(f, {{-0.03f, 0.15f}, {0.03f, 0.15f}, {0.03f, 0.32f}, {-0.03f, 0.32f}}), dark);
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
                 poly(f, {{0, -0.44f}, {0.47f, 0.0f}, {0.33f, 0.0f}, {0.33f, 0.42f}, {-0.33f, 0.42f},
                          {-0.33f, 0.0f}, {-0.47f, 0.0f}}),
                 col);
        fill_fan(dl, f(0, 0.28f), poly(f, {{-0.09f, 0.15f}, {0.09f, 0.15f}, {0.09f, 0.42f}, {-0.09f, 0.42f}}), dark);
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
        const float nx = std::cos(a1), ny = std::sin(a1);    // outward normal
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
    } else if (key == "close" || key == "cross") {
        thick_line(dl, f, {{-0.3f, -0.3f}, {0.3f, 0.3f}}, 0.13f, col);
        thick_line(dl, f, {{0.3f, -0.3f}, {-0.3f, 0.3f}}, 0.13f, col);
    }
    return true;
}

}  // namespace trackbed::engine::frontend::window
