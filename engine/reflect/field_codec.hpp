// How one field type is read from a scene file and copied by instantiate. Modules add their own
// types by specialising FieldCodec (audio clips, sprites, shapes...).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::engine {
class Component;
}

namespace trackbed::engine::reflect {

// A content file that cannot be used: "file: /json/pointer: problem".
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where reading is, so that every problem names the file and the JSON pointer.
struct ReadContext {
    std::string file;
    std::string pointer;
    GameObject* owner = nullptr;  // the object whose component is being read
    // A scene built to be played honours Component::only_child_shown; one built to be checked builds
    // every object.
    bool for_play = false;
    // Resolves a path written in the file ("/Canvas/HUD", "Child", ".", ".."), relative paths from
    // `from`. Set by the reader; returns nullptr when nothing is there.
    std::function<GameObject*(GameObject* from, std::string_view path)> resolve;
    std::function<bool(std::string_view)> template_exists;
    // Path references resolve once the whole file has been built, so they may point forward.
    std::vector<std::function<void()>> deferred;
    // Which deferred entries each field read queued, by the field's address. A field read again (two
    // overrides of one list) must drop the first read's entries: they write into elements that the
    // second read has replaced.
    std::map<const void*, std::vector<std::size_t>> deferred_by_field;

    // Called by the schema around each field read (see Registry's TypeBuilder::field).
    std::size_t begin_field(const void* field) {
        if (auto it = deferred_by_field.find(field); it != deferred_by_field.end()) {
            for (std::size_t i : it->second) deferred[i] = [] {};
            deferred_by_field.erase(it);
        }
        return deferred.size();
    }
    void end_field(const void* field, std::size_t first) {
        for (std::size_t i = first; i < deferred.size(); ++i) deferred_by_field[field].push_back(i);
    }

    [[noreturn]] void fail(const std::string& problem) const {
        throw ContentError(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
    }

    // Appends a token to the pointer for the scope's lifetime.
    class Scope {
      public:
        Scope(ReadContext& ctx, std::string_view token) : ctx_(ctx), length_(ctx.pointer.size()) {
            ctx.pointer += '/';
            for (char c : token) {
                if (c == '~')
                    ctx.pointer += "~0";
                else if (c == '/')
                    ctx.pointer += "~1";
                else
                    ctx.pointer += c;
            }
        }
        Scope(ReadContext& ctx, std::size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() { ctx_.pointer.resize(length_); }

      private:
        ReadContext& ctx_;
        std::size_t length_;
    };
};

// Old object or component -> its copy, for references inside an instantiated copy.
struct Remap {
    std::map<const GameObject*, GameObject*> objects;
    std::map<const Component*, Component*> components;
    GameObject* map(GameObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

std::string json_type_name(const nlohmann::json& j);
// The start of a value's JSON text (at most a few dozen characters, "..." when cut), for messages that
// quote what they refuse: a whole nested document would make a line of kilobytes, and writing a deep one
// out in full can overflow the stack.
std::string json_excerpt(const nlohmann::json& j);

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& v, ReadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false, got " + json_type_name(j));
        v = j.get<bool>();
    }
    static void copy(const bool& s, bool& d, const Remap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& j, T& v, ReadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected an integer, got " + json_type_name(j));
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                ctx.fail("integer " + json_excerpt(j) + " is out of range");
            v = static_cast<T>(u);
            return;
        }
        const auto i = j.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 &&
             static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            ctx.fail("integer " + json_excerpt(j) + " is out of range");
        v = static_cast<T>(i);
    }
    static void copy(const T& s, T& d, const Remap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const nlohmann::json& j, T& v, ReadContext& ctx) {
        if (!j.is_number()) ctx.fail("expected a number, got " + json_type_name(j));
        // Checked in double before narrowing: 1e39 does not fit a float (the cast alone is undefined).
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            ctx.fail("number " + json_excerpt(j) + " is out of range");
        v = static_cast<T>(d);
    }
    static void copy(const T& s, T& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string, got " + json_type_name(j));
        v = j.get<std::string>();
    }
    static void copy(const std::string& s, std::string& d, const Remap&) { d = s; }
};

// [x, y, z]
template <>
struct FieldCodec<Vec3> {
    static void read(const nlohmann::json& j, Vec3& v, ReadContext& ctx);
    static void copy(const Vec3& s, Vec3& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& v, ReadContext& ctx);
    static void copy(const Vec2& s, Vec2& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<Vec4> {
    static void read(const nlohmann::json& j, Vec4& v, ReadContext& ctx);
    static void copy(const Vec4& s, Vec4& d, const Remap&) { d = s; }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void read(const nlohmann::json& j, Color& v, ReadContext& ctx);
    static void copy(const Color& s, Color& d, const Remap&) { d = s; }
};

// Reads a path to an object (or null) at the context's pointer and queues its resolution for when the
// whole file is built: bind then gets the object the path names (a dangling path is a ContentError).
// Returns false for null, which binds nothing.
bool read_path(
    const nlohmann::json& j, ReadContext& ctx,
    std::function<void(GameObject& target, const std::string& path, const std::string& pointer)> bind);

// A path to an object; null for none.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void read(const nlohmann::json& j, Ref<GameObject>& v, ReadContext& ctx) {
        if (!read_path(j, ctx, [&v](GameObject& o, const std::string&, const std::string&) {
                v = Ref<GameObject>(&o);
            }))
            v = nullptr;
    }
    static void copy(const Ref<GameObject>& s, Ref<GameObject>& d, const Remap& r) {
        d = Ref<GameObject>(r.map(s.get()));
    }
};

// A path to an object holding a component of type T (the first one on it); null for none.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const nlohmann::json& j, Ref<T>& v, ReadContext& ctx) {
        const std::string file = ctx.file;
        const bool given =
            read_path(j, ctx, [&v, file](GameObject& o, const std::string& path, const std::string& pointer) {
                T* comp = o.get_component<T>();
                if (!comp)
                    throw ContentError(file + ": " + pointer + ": object '" + path +
                                       "' has no component of the type this field needs");
                v = Ref<T>(comp);
            });
        if (!given) v = nullptr;
    }
    static void copy(const Ref<T>& s, Ref<T>& d, const Remap& r) {
        d = Ref<T>(static_cast<T*>(r.map(static_cast<Component*>(s.get()))));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected an array, got " + json_type_name(j));
        v.clear();
        v.resize(j.size());  // sized first: deferred references point into the elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, i);
            FieldCodec<T>::read(j[i], v[i], ctx);
        }
    }
    static void copy(const std::vector<T>& s, std::vector<T>& d, const Remap& r) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::copy(s[i], d[i], r);
    }
};

// A named content template, written "@dump_truck"; instantiate it with World::instantiate_template.
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldCodec<TemplateRef> {
    static void read(const nlohmann::json& j, TemplateRef& v, ReadContext& ctx);
    static void copy(const TemplateRef& s, TemplateRef& d, const Remap&) { d = s; }
};

}  // namespace trackbed::engine::reflect
