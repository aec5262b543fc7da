// Reading a small record written as a JSON object of named keys (a plan's stage, a guide's step): each
// key goes to the reader named for it, and a key with no reader is an error that lists the known ones,
// so a misspelt key never goes unnoticed. Also an enumeration written as one of its names.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::reflect {

using KeyReaders = std::vector<std::pair<std::string, std::function<void(const nlohmann::json&)>>>;

inline void read_keys(const nlohmann::json& j, ReadContext& ctx, const char* what,
                      const KeyReaders& readers) {
    if (!j.is_object()) ctx.fail(std::string("expected ") + what + " (an object), got " + json_type_name(j));
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const auto& [name, read] : readers) {
            if (name != key) continue;
            ReadContext::Scope s(ctx, key);
            read(value);
            known = true;
        }
        if (!known) {
            std::string names;
            for (const auto& r : readers) names += (names.empty() ? "" : ", ") + r.first;
            ctx.fail(std::string("unknown key '") + key + "' in " + what + " (known: " + names + ")");
        }
    }
}

// An enumeration written as one of a few names: the name's value, or an error listing the names.
template <class E, std::size_t N>
void read_enum(const nlohmann::json& j, E& v, ReadContext& ctx, const char* what,
               const std::pair<const char*, E> (&names)[N]) {
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                v = value;
                return;
            }
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    ctx.fail("expected " + std::string(what) + " (" + list + "), got " + json_excerpt(j));
}

// The reader of one key: the field's own codec.
template <class T>
std::function<void(const nlohmann::json&)> into(T& field, ReadContext& ctx) {
    return [&field, &ctx](const nlohmann::json& v) { FieldCodec<T>::read(v, field, ctx); };
}

}  // namespace trackbed::engine::reflect
