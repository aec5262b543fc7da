// [SECTION] Fonts
// [SECTION] Shapes (rectangles, fills, rotation)
// [SECTION] Text
// [SECTION] Elements
#include "engine/frontend/window/ui_painter.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/frontend/window/icons.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_art.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace trackbed::engine::frontend::window {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Looks of the interactive states, as multipliers of the element's colour.
constexpr float kPressedTint = 0.72f;
// A disabled element is both darkened and faded: opaque white becomes a 0.7 grey at alpha 0.5.
constexpr float kDisabledTint = 0.7f;
constexpr float kDisabledAlpha = 0.5f;

ImU32 to_u32(const Color& c, float tint = 1.0f, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(
        {std::clamp(c.r * tint, 0.0f, 1.0f), std::clamp(c.g * tint, 0.0f, 1.0f),
         std::clamp(c.b * tint, 0.0f, 1.0f), std::clamp(c.a * alpha, 0.0f, 1.0f)});
}

ImVec2 v2(Vec2 v) {
    return {v.x, v.y};
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Shapes (rectangles, fills, rotation)
// ---------------------------------------------------------------------------------------------------

// A window-space rectangle turned by `angle` (radians, clockwise) about its centre.
struct Placed {
    // The corners as they are before the turn; only to_window() applies the angle.
    ImVec2 min, max;
    float angle = 0;
    ImVec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // With y pointing down, a positive angle turns clockwise on screen: at 90 degrees the offset
    // (10, 0), right of the centre, lands at (0, 10), below it.
    ImVec2 to_window(ImVec2 local) const {  // local: offset from the centre
        const float c = std::cos(angle), s = std::sin(angle);
        const ImVec2 m = centre();
        return {m.x + local.x * c - local.y * s, m.y + local.x * s + local.y * c};
    }
    // Tiny angles count as upright, so rounding error in the angle does not cost an element the
    // upright drawing paths with their rounded corners.
    bool turned() const { return std::abs(angle) > 1e-4f; }
};

// Fills a fan of triangles from the centre to each pair of neighbouring points. The points must
// run in order round the centre, and the last is not joined to the first, so a closed outline has
// to repeat its starting point.
void fill_polygon(ImDrawList* dl, ImVec2 centre, const std::vector<ImVec2>& pts, ImU32 col) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    // The font atlas keeps one white pixel for solid colours, so the fan can share a draw command
    // with text and other shapes.
    const ImVec2 uv = dl->_Data->TexUvWhitePixel;
    // The reservation must match the writes below exactly: four points make 3 triangles, thus 9
    // indices and 5 vertices with the centre.
    dl->PrimReserve((n - 1) * 3, n + 1);
    // Read after the reservation, which may restart the index count for a new vertex offset, and
    // before the vertices are written, since each write advances it.
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    dl->PrimWriteVtx(centre, uv, col);
    for (const ImVec2& p : pts) dl->PrimWriteVtx(p, uv, col);
    for (int i = 0; i + 1 < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
}

// The corners lmin and lmax are offsets from the centre, so a part of the element still turns
// about the whole element's middle. Rounding applies to upright rectangles only; a turned one is a
// quad with sharp corners.
void fill_rect(ImDrawList* dl, const Placed& p, ImVec2 lmin, ImVec2 lmax, ImU32 col, float rounding) {
    if (!p.turned()) {
        const ImVec2 c = p.centre();
        dl->AddRectFilled({c.x + lmin.x, c.y + lmin.y}, {c.x + lmax.x, c.y + lmax.y}, col, rounding);
        return;
    }
    dl->AddQuadFilled(p.to_window(lmin), p.to_window({lmax.x, lmin.y}), p.to_window(lmax),
                      p.to_window({lmin.x, lmax.y}), col);
}

// Clockwise from the top, as far as `amount` of a full turn, clipped to the rectangle.
void fill_radial(ImDrawList* dl, const Placed& p, float amount, ImU32 col) {
    const float hw = (p.max.x - p.min.x) * 0.5f, hh = (p.max.y - p.min.y) * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    const float start = -kPi / 2, end = start + 2 * kPi * amount;
    std::vector<float> angles;
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
    for (int i = 0; i <= steps; ++i) angles.push_back(start + (end - start) * static_cast<float>(i) / steps);
    // The corners must be on the outline, or the pie would cut them off between two samples.
    const float corner = std::atan2(hh, hw);
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner, 2 * kPi + corner, 3 * kPi - corner})
        if (a > start && a < end) angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    std::vector<ImVec2> pts;
    for (float a : angles) {
        const float c = std::cos(a), s = std::sin(a);
        const float t = std::min(std::abs(c) > 1e-6f ? hw / std::abs(c) : 1e9f,
                                 std::abs(s) > 1e-6f ? hh / std::abs(s) : 1e9f);
        pts.push_back(p.to_window({c * t, s * t}));
    }
    fill_polygon(dl, p.centre(), pts, col);
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Text
// ---------------------------------------------------------------------------------------------------

struct Line {
    // The pointers lead into the caller's string, so a line is valid only as long as that string
    // is unchanged.
    const char* begin;
    const char* end;
};

std::vector<Line> break_lines(const ImFont* font, float pixels, const std::string& s, float width,
                              bool wrap) {
    std::vector<Line> lines;
    const char* p = s.data();
    const char* const end = s.data() + s.size();
    const float scale = pixels / font->FontSize;
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        if (!wrap || width <= 0) {
            lines.push_back({p, nl});
        } else {
            const char* q = p;
            do {
                const char* cut = font->CalcWordWrapPositionA(scale, q, nl, width);
                if (cut == q) cut = q + 1;  // a single glyph wider than the box still takes a line
                if (cut > nl) cut = nl;
                const char* trimmed = cut;
                while (trimmed > q && (trimmed[-1] == ' ' || trimmed[-1] == '\t')) --trimmed;
                lines.push_back({q, trimmed});
                q = cut;
                while (q < nl && (*q == ' ' || *q == '\t')) ++q;
            } while (q < nl);
            if (p == nl) lines.push_back({p, p});
        }
        if (nl == end) break;
        p = nl + 1;
    }
    return lines;
}

// Texts printed over the element by its children (a level tile's number and name).
bool has_child_text(const GameObject& o) {
    // Only direct children are looked at, and inactive ones do not count. paint() hands the
    // opposite of the result to draw_backdrop().
    for (const Transform* c : o.transform().children())
        if (c->game_object().active_in_hierarchy() && c->game_object().get_component<ui::Text>()) return true;
    return false;
}

// What of a sprite or icon may show: its rectangle, less what a bar's fill leaves out. A shape that fills
// its rectangle (a circle, a pill) draws its anti-aliased outline half a pixel and its soft edge a pixel
// beyond it: clipped to the rectangle itself, an edge that fell between pixels came out cut flat, so the
// clip reaches that far past every side but a bar's filled end.
void shape_clip(ImVec2 min, ImVec2 max, ui::FillMethod method, float fill, ImVec2& cmin, ImVec2& cmax) {
    constexpr float kEdge = 1.5f;  // window pixels
    cmin = {min.x - kEdge, min.y - kEdge};
    cmax = {max.x + kEdge, max.y + kEdge};
    if (fill >= 1.0f) return;
    if (method == ui::FillMethod::Horizontal) cmax.x = min.x + (max.x - min.x) * fill;
    if (method == ui::FillMethod::Vertical) cmin.y = max.y - (max.y - min.y) * fill;
}

bool covers_reference(const ui::DrawItem& item) {
    auto covers = [](const ui::Rect& r) {
        // Half a reference unit absorbs rounding in the layout: a left edge at 0.4 still passes,
        // one at 0.6 does not.
        constexpr float kSlack = 0.5f;
        return r.x <= kSlack && r.y <= kSlack && r.right() >= ui::kReferenceWidth - kSlack &&
               r.bottom() >= ui::kReferenceHeight - kSlack;
    };
    // The clip must cover the area too; otherwise a full-size image inside a smaller clipping
    // parent would be spread over the whole window.
    return covers(item.rect) && covers(item.clip);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// [SECTION] Fonts
// ---------------------------------------------------------------------------------------------------

bool UiPainter::load_fonts(std::string* why) {
    ImGuiIO& io = ImGui::GetIO();
    regular_.clear();
    bold_.clear();
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190, 0x2193, 0};
    // Large sizes keep big titles sharp; ImGui scales the nearest size, so a handful is enough.
    const float sizes[] = {18, 28, 44, 68};
    bool ok = true;
    for (const auto& [path, out] :
         {std::pair{kDefaultFontPath, &regular_}, std::pair{kDefaultBoldFontPath, &bold_}}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            if (why)
                *why = std::string("interface font '") + path + "' is missing (install fonts-dejavu-core)";
            ok = false;
            continue;
        }
        for (float px : sizes) {
            ImFontConfig cfg;
            cfg.OversampleH = px < 30 ? 2 : 1;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = false;
            if (ImFont* f = io.Fonts->AddFontFromFileTTF(path, px, &cfg, ranges)) out->push_back({px, f});
        }
    }
    if (regular_.empty()) {
        ImFont* f = io.Fonts->AddFontDefault();
        regular_.push_back({f->FontSize, f});
    }
    if (bold_.empty()) bold_ = regular_;
    io.FontDefault = regular_.front().second;
    return ok;
}

// Accepts a font up to a tenth smaller than asked, since so slight an enlargement stays sharp. For
// 30 pixels the limit is 27 and size 28 is taken; for 32 it is 28.8 and 44 is taken. Beyond the
// largest size, the last font is scaled up.
ImFont* UiPainter::font(float pixels, bool bold) const {
    const auto& set = bold ? bold_ : regular_;
    if (set.empty()) return ImGui::GetFont();
    for (const auto& [size, f] : set)
        if (size >= pixels * 0.9f) return f;
    return set.back().second;
}

// Places the block of lines by sharing out the space left over: an alignment of 0 puts it all
// after the text, 0.5 splits it and 1 puts it all before. Text larger than its box has negative
// space left, so centred text sticks out equally on both sides.
void UiPainter::text(ImDrawList* dl, const std::string& s, ImVec2 min, ImVec2 max, float pixels, ImU32 col,
                     float align_x, float align_y, bool bold, bool wrap) const {
    if (s.empty() || pixels < 1.0f) return;
    ImFont* f = font(pixels, bold);
    const float width = max.x - min.x, height = max.y - min.y;
    const std::vector<Line> lines = break_lines(f, pixels, s, width, wrap);
    const float line_height = pixels * 1.15f;
    const float total = line_height * static_cast<float>(lines.size());
    // Two lines of 20 pixels in a box 100 high take 46, leaving 54; centred, the first starts at
    // 27 plus 1.5, half of the line's extra spacing, and is drawn at 28.
    float y = min.y + (height - total) * align_y + (line_height - pixels) * 0.5f;
    for (const Line& l : lines) {
        const float w = f->CalcTextSizeA(pixels, 1e9f, 0.0f, l.begin, l.end).x;
        // Each line is aligned by its own width: 120 wide in a box of 200 and centred, it starts
        // 40 in.
        const float x = min.x + (width - w) * align_x;
        // Whole pixel positions keep the glyphs crisp; y itself keeps its fraction, so rounding
        // does not add up over the lines.
        dl->AddText(f, pixels, {std::floor(x), std::floor(y)}, col, l.begin, l.end);
        y += line_height;
    }
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Elements
// ---------------------------------------------------------------------------------------------------

namespace {

// How an element's interactive state tints its own graphic.
struct Look {
    float tint = 1.0f, alpha = 1.0f;
    bool disabled = false;
};

Look look_of(const GameObject& o, const ui::EventSystem* events) {
    Look look;
    const auto* button = o.get_component<ui::Button>();
    const auto* toggle = o.get_component<ui::Toggle>();
    const auto* slider = o.get_component<ui::Slider>();
    const auto* drive = o.get_component<ui::DriveButton>();
    look.disabled = (button && !button->clickable()) || (toggle && !toggle->clickable()) ||
                    (slider && !slider->draggable());
    const bool held = events && events->is_held(o);
    if (look.disabled) {
        look.tint = kDisabledTint;
        look.alpha = kDisabledAlpha;
    } else if (held || (drive && drive->is_pressed)) {
        look.tint = kPressedTint;
    }
    return look;
}

// The element's turn about its centre in radians: the object's own roll (clockwise on screen is a
// negative roll, as the engine's z axis points into the screen), plus a steering wheel's turn.
float turn_of(const GameObject& o) {
    float angle = 0;
    const float roll = o.transform().euler_angles().z;
    if (std::abs(roll) > 0.01f) angle = -roll * kPi / 180.0f;
    const auto* wheel = o.get_component<ui::SteeringWheel>();
    if (wheel && wheel->enabled()) angle += wheel->value * wheel->max_angle * kPi / 180.0f;
    return angle;
}

// An image: a vector icon, a whole-rectangle sprite, or a plain or softly rounded panel, filled as its
// fill method says.
void paint_image(ImDrawList* dl, const GameObject& o, const ui::Image& image, const Placed& placed,
                 const ui::Rect& wr, float layout_scale, ImU32 col, const ui::SpriteArt* art) {
    const float fill = image.fill_amount();
    const ImVec2 half{wr.width * 0.5f, wr.height * 0.5f};
    const std::string_view icon = icon_key(image.sprite.name);
    const ui::Sprite* sprite = image.sprite && art ? art->find(image.sprite.name) : nullptr;
    if (sprite ? sprite->square : !icon.empty()) {
        // Bars of icons fill as rectangles do; a radial fill shows the icon while any is left.
        ImVec2 cmin, cmax;
        shape_clip(placed.min, placed.max, image.fill_method, fill, cmin, cmax);
        if (fill > 0 && cmax.x > cmin.x && cmax.y > cmin.y) {
            dl->PushClipRect(cmin, cmax, true);
            if (sprite)
                draw_sprite(dl, *sprite, placed.min, placed.max, col, true, placed.angle);
            else
                draw_icon(dl, icon, placed.min, placed.max, col, placed.angle);
            dl->PopClipRect();
        }
    } else if (image.sprite && !placed.turned() &&
               (image.fill_method == ui::FillMethod::None ||
                image.fill_method == ui::FillMethod::Horizontal ||
                image.fill_method == ui::FillMethod::Vertical) &&
               (sprite || is_backdrop(image.sprite.name))) {
        // Whole-rectangle sprites; bars of them fill as rectangles do.
        ImVec2 cmin, cmax;
        shape_clip(placed.min, placed.max, image.fill_method, fill, cmin, cmax);
        if (image.fill_method == ui::FillMethod::None || (fill > 0 && cmax.x > cmin.x && cmax.y > cmin.y)) {
            dl->PushClipRect(cmin, cmax, true);
            if (sprite)
                draw_sprite(dl, *sprite, placed.min, placed.max, col, !has_child_text(o));
            else
                draw_backdrop(dl, image.sprite.name, placed.min, placed.max, col);
            dl->PopClipRect();
        }
    } else {
        // No sprite: a plain rectangle; an unknown sprite: a tinted, softly rounded panel.
        const float rounding =
            image.sprite ? std::min(std::min(wr.width, wr.height) * 0.12f, 14.0f * layout_scale * 2) : 0.0f;
        switch (image.fill_method) {
            case ui::FillMethod::None:
                fill_rect(dl, placed, {-half.x, -half.y}, half, col, rounding);
                break;
            case ui::FillMethod::Horizontal:
                if (fill > 0)
                    fill_rect(dl, placed, {-half.x, -half.y}, {-half.x + wr.width * fill, half.y}, col,
                              std::min(rounding, wr.width * fill * 0.5f));
                break;
            case ui::FillMethod::Vertical:
                if (fill > 0)
                    fill_rect(dl, placed, {-half.x, half.y - wr.height * fill}, half, col,
                              std::min(rounding, wr.height * fill * 0.5f));
                break;
            case ui::FillMethod::Radial:
                if (fill >= 1.0f)
                    fill_rect(dl, placed, {-half.x, -half.y}, half, col, rounding);
                else if (fill > 0)
                    fill_radial(dl, placed, fill, col);
                break;
        }
    }
}

// A slider without fill or handle children: a track, its filled part and a round handle.
void paint_bare_slider(ImDrawList* dl, const ui::Slider& slider, const Placed& placed, const ui::Rect& wr,
                       const ui::ReferenceLayout& layout, const Look& look) {
    const bool vertical = slider.direction == ui::SliderDirection::BottomToTop ||
                          slider.direction == ui::SliderDirection::TopToBottom;
    const float thick = (vertical ? wr.width : wr.height) * 0.3f;
    const ImVec2 c = placed.centre();
    const ImVec2 tmin = vertical ? ImVec2{c.x - thick / 2, wr.y} : ImVec2{wr.x, c.y - thick / 2};
    const ImVec2 tmax = vertical ? ImVec2{c.x + thick / 2, wr.bottom()} : ImVec2{wr.right(), c.y + thick / 2};
    dl->AddRectFilled(tmin, tmax, to_u32({0.15f, 0.17f, 0.2f, 0.85f}, look.tint, look.alpha), thick * 0.5f);
    const ImVec2 at = v2(layout.to_window(slider.point_for(slider.value())));
    const ImVec2 start = v2(layout.to_window(slider.point_for(slider.min_value)));
    const ImVec2 fmin{std::min(start.x, at.x), std::min(start.y, at.y)};
    const ImVec2 fmax{std::max(start.x, at.x), std::max(start.y, at.y)};
    const ImU32 filled = to_u32({0.95f, 0.62f, 0.15f, 1}, look.tint, look.alpha);
    if (vertical)
        dl->AddRectFilled({tmin.x, fmin.y}, {tmax.x, fmax.y}, filled, thick * 0.5f);
    else
        dl->AddRectFilled({fmin.x, tmin.y}, {fmax.x, tmax.y}, filled, thick * 0.5f);
    const float r = (vertical ? wr.width : wr.height) * 0.45f;
    dl->AddCircleFilled(at, r, to_u32({0.96f, 0.96f, 0.96f, 1}, look.tint, look.alpha), 24);
    dl->AddCircle(at, r, to_u32({0.2f, 0.2f, 0.2f, 0.6f}, 1, look.alpha), 24, std::max(1.0f, r * 0.08f));
}

// A toggle without its own check graphic: a box with a tick while on.
void paint_bare_toggle(ImDrawList* dl, const ui::Toggle& toggle, const ui::Rect& wr, const Look& look) {
    const float side = std::min(wr.width, wr.height);
    const ImVec2 bmin{wr.x, wr.y + (wr.height - side) * 0.5f};
    const ImVec2 bmax{bmin.x + side, bmin.y + side};
    dl->AddRectFilled(bmin, bmax, to_u32({0.95f, 0.95f, 0.95f, 1}, look.tint, look.alpha), side * 0.15f);
    if (toggle.is_on())
        draw_icon(dl, "tick", bmin, bmax, to_u32({0.15f, 0.6f, 0.2f, 1}, look.tint, look.alpha));
}

}  // namespace

void UiPainter::paint(World& world, ImDrawList* dl, const ui::ReferenceLayout& layout) {
    elements_ = 0;
    const ui::EventSystem* events = world.find_service<ui::EventSystem>();
    const ui::SpriteArt* art = world.find_service<ui::SpriteArt>();
    for (const ui::DrawItem& item : ui::draw_list(world)) {
        GameObject& o = *item.object;
        ui::Rect wr = layout.to_window(item.rect);
        ui::Rect clip = layout.to_window(item.clip);
        if (wr.empty() || clip.empty()) continue;
        // A plain colour covering the whole reference area (a backdrop, a dialog's dimming) covers the
        // letterbox bars as well, so that a window of another shape shows no seam at the area's edges.
        // Only its look widens: pointers still meet it in the reference area alone.
        if (const auto* img = o.get_component<ui::Image>();
            img && img->enabled() && !img->sprite && img->fill_method == ui::FillMethod::None &&
            covers_reference(item) && !o.get_component<ui::Text>() &&
            std::abs(o.transform().euler_angles().z) <= 0.01f) {
            wr = clip = ui::Rect{0, 0, layout.window.x, layout.window.y};
        }
        dl->PushClipRect({clip.x, clip.y}, {clip.right(), clip.bottom()}, true);
        const Placed placed{{wr.x, wr.y}, {wr.right(), wr.bottom()}, turn_of(o)};
        const Look look = look_of(o, events);

        const auto* image = o.get_component<ui::Image>();
        const auto* button = o.get_component<ui::Button>();
        if (image && image->enabled() && image->color.a > 0.0f) {
            ++elements_;
            paint_image(dl, o, *image, placed, wr, layout.scale, to_u32(image->color, look.tint, look.alpha),
                        art);
        } else if (button && !image) {
            // A button without a graphic still needs to look like one.
            ++elements_;
            const ImVec2 half{wr.width * 0.5f, wr.height * 0.5f};
            fill_rect(dl, placed, {-half.x, -half.y}, half,
                      to_u32({0.25f, 0.45f, 0.75f, 0.95f}, look.tint, look.alpha),
                      std::min(wr.width, wr.height) * 0.2f);
        }
        if (const auto* slider = o.get_component<ui::Slider>();
            slider && !slider->fill_rect.get() && !slider->handle_rect.get()) {
            ++elements_;
            paint_bare_slider(dl, *slider, placed, wr, layout, look);
        }
        if (const auto* toggle = o.get_component<ui::Toggle>(); toggle && !toggle->graphic.get()) {
            ++elements_;
            paint_bare_toggle(dl, *toggle, wr, look);
        }

        const auto* label = o.get_component<ui::Text>();
        if (label && label->enabled() && !label->text.empty() && label->color.a > 0.0f) {
            ++elements_;
            const float ax = label->align == ui::HorizontalAlign::Left     ? 0.0f
                             : label->align == ui::HorizontalAlign::Center ? 0.5f
                                                                           : 1.0f;
            const float ay = label->valign == ui::VerticalAlign::Top      ? 0.0f
                             : label->valign == ui::VerticalAlign::Middle ? 0.5f
                                                                          : 1.0f;
            text(dl, label->text, placed.min, placed.max, static_cast<float>(label->font_size) * layout.scale,
                 to_u32(label->color, 1.0f, look.disabled ? kDisabledAlpha : 1.0f), ax, ay, label->bold,
                 label->wrap);
        }
        dl->PopClipRect();
    }
}

}  // namespace trackbed::engine::frontend::window
