// A coloured rectangle or a named sprite, optionally filled only in part: the task bars. The fill
// amount is always within 0..1: a value set above 1 reads back exactly 1, below 0 (or NaN) exactly 0,
// because completions compare a full bar with 1 exactly.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::ui {

// A sprite by name, written "sprite:lock" in scene files (null or "" for none). The window paints
// sprites by name and draws a plain rectangle of the image's colour for a name it does not know.
struct SpriteRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

// Written "none", "horizontal" (fills from the left), "vertical" (from the bottom), "radial" (clockwise
// from the top).
enum class FillMethod { None, Horizontal, Vertical, Radial };

// The fill rule: NaN and values at or below 0 give 0, values at or above 1 give 1.
float clamp_fill(float amount);

class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    SpriteRef sprite;
    FillMethod fill_method = FillMethod::None;
    bool preserve_aspect = false;
    bool raycast_target = true;  // blocks pointers to whatever lies under it

    float fill_amount() const { return clamp_fill(fill_amount_); }
    void set_fill_amount(float amount) { fill_amount_ = clamp_fill(amount); }

  private:
    friend void register_types();
    float fill_amount_ = 1.0f;
};

}  // namespace trackbed::engine::ui

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<ui::SpriteRef> {
    static void read(const nlohmann::json& j, ui::SpriteRef& v, ReadContext& ctx);
    static void copy(const ui::SpriteRef& s, ui::SpriteRef& d, const Remap&) { d = s; }
};
template <>
struct FieldCodec<ui::FillMethod> {
    static void read(const nlohmann::json& j, ui::FillMethod& v, ReadContext& ctx);
    static void copy(const ui::FillMethod& s, ui::FillMethod& d, const Remap&) { d = s; }
};
}  // namespace trackbed::engine::reflect
