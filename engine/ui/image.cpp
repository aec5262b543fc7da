/*
 * Bounds image fill amounts and reads sprite names and fill methods from scene JSON, reporting
 * malformed values through ctx.fail.
 */
#include "engine/ui/image.hpp"

#include "engine/reflect/record_codec.hpp"

namespace trackbed::engine::ui {

// Image applies this on reading as well as on setting, so an amount stored without the setter
// still reads back within 0..1.
float clamp_fill(float amount) {
    // Written so that NaN fails the first test and lands on 0, and the ends are exact.
    if (!(amount > 0.0f)) return 0.0f;
    if (amount >= 1.0f) return 1.0f;
    return amount;
}

}  // namespace trackbed::engine::ui

namespace trackbed::engine::reflect {

void FieldCodec<ui::SpriteRef>::read(const nlohmann::json& j, ui::SpriteRef& v, ReadContext& ctx) {
    static const std::string prefix = "sprite:";
    if (j.is_null()) {
        v = {};
        return;
    }
    // Tested before the conversion, since get<std::string>() on a number would throw the JSON
    // library's own type error.
    if (!j.is_string()) ctx.fail("expected a sprite name \"sprite:NAME\", got " + json_type_name(j));
    const std::string s = j.get<std::string>();
    if (s.empty()) {
        v = {};
        return;
    }
    // The prefix must start the string and be followed by something: "sprite:lock" stores "lock",
    // while "lock" and "sprite:" both fail.
    if (s.rfind(prefix, 0) != 0 || s.size() == prefix.size())
        ctx.fail("expected a sprite name \"sprite:NAME\", got \"" + s + "\"");
    v.name = s.substr(prefix.size());
}

void FieldCodec<ui::FillMethod>::read(const nlohmann::json& j, ui::FillMethod& v, ReadContext& ctx) {
    using ui::FillMethod;
    static const std::pair<const char*, FillMethod> names[] = {{"none", FillMethod::None},
                                                               {"horizontal", FillMethod::Horizontal},
                                                               {"vertical", FillMethod::Vertical},
                                                               {"radial", FillMethod::Radial}};
    reflect::read_enum(j, v, ctx, "a fill method", names);
}

}  // namespace trackbed::engine::reflect
