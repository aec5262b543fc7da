/*
 * Reads a text's horizontal and vertical alignment from JSON, each by handing read_enum() a table
 * that pairs the written words with enum values.
 */
#include "engine/ui/text.hpp"

#include "engine/reflect/record_codec.hpp"

namespace trackbed::engine::reflect {

void FieldCodec<ui::HorizontalAlign>::read(const nlohmann::json& j, ui::HorizontalAlign& v,
                                           ReadContext& ctx) {
    using ui::HorizontalAlign;
    // Pairing by name keeps the meaning of scene files independent of the enumerators' order.
    static const std::pair<const char*, HorizontalAlign> names[] = {{"left", HorizontalAlign::Left},
                                                                    {"center", HorizontalAlign::Center},
                                                                    {"right", HorizontalAlign::Right}};
    reflect::read_enum(j, v, ctx, "a horizontal alignment", names);
}

void FieldCodec<ui::VerticalAlign>::read(const nlohmann::json& j, ui::VerticalAlign& v, ReadContext& ctx) {
    using ui::VerticalAlign;
    // The vertical centre is written "middle", not "center" as in the horizontal table, so the
    // words cannot be swapped between the two fields.
    static const std::pair<const char*, VerticalAlign> names[] = {
        {"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}};
    reflect::read_enum(j, v, ctx, "a vertical alignment", names);
}

}  // namespace trackbed::engine::reflect
