// A line or block of text drawn in its element's rectangle (timers, cash, objective lines).
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::ui {

// Written "left", "center", "right" in scene files.
enum class HorizontalAlign { Left, Center, Right };
// Written "top", "middle", "bottom".
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Component {
  public:
    std::string text;
    int font_size = 32;  // reference units (pixels at 1920 x 1080)
    Color color{1, 1, 1, 1};
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign valign = VerticalAlign::Top;
    bool bold = false;
    bool wrap = true;  // break lines at the rectangle's width; otherwise overflow to the sides
    // Texts let pointers through by default, so a label never blocks the button under it.
    bool raycast_target = false;
};

}  // namespace trackbed::engine::ui

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<ui::HorizontalAlign> {
    static void read(const nlohmann::json& j, ui::HorizontalAlign& v, ReadContext& ctx);
    static void copy(const ui::HorizontalAlign& s, ui::HorizontalAlign& d, const Remap&) { d = s; }
};
template <>
struct FieldCodec<ui::VerticalAlign> {
    static void read(const nlohmann::json& j, ui::VerticalAlign& v, ReadContext& ctx);
    static void copy(const ui::VerticalAlign& s, ui::VerticalAlign& d, const Remap&) { d = s; }
};
}  // namespace trackbed::engine::reflect
