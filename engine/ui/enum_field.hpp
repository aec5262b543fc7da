// Reading an enumeration written as one of a few names in scene files (internal to the interface).
#pragma once

#include <string>
#include <utility>

#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::ui::detail {

template <class E, std::size_t N>
void read_enum(const nlohmann::json& j, E& v, reflect::ReadContext& ctx, const char* what,
               const std::pair<const char*, E> (&names)[N]) {
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                v = value;
                return;
            }
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    ctx.fail("expected " + std::string(what) + " (" + list + "), got " + reflect::json_excerpt(j));
}

}  // namespace trackbed::engine::ui::detail
