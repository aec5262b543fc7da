// The schema of each component type, registered once: its named fields (read from scene files and
// copied by instantiate) and its named operations (called by buttons, sliders, timed calls, outside
// events and calls by name). Operations take no argument or one int, float, bool, string or object.
//
//   Registry::instance().add<CraneScript>("CraneScript")
//       .field("speed", &CraneScript::speed)
//       .op("ShowGameComplete", &CraneScript::ShowGameComplete);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::reflect {

enum class ArgKind { None, Int, Float, Bool, String, Object };
std::string_view arg_kind_name(ArgKind kind);

using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

// The values a numeric field (or each component of a vector field) may take, both ends included. A
// physical quantity far outside what a body can be (a mass of 1e38 kg, a negative size, a bounciness that
// adds energy) breaks the simulation rather than the file: scenes that hold one are refused when read.
struct Range {
    double min = 0, max = 0;
};

// "3.4e+38 is outside the range 0.001..1000000 of RigidBody.mass" (`what` names the quantity); nothing
// when the value is inside.
std::optional<std::string> out_of_range(float value, const Range& range, std::string_view what);

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    std::function<void(const Component&, Component&, const Remap&)> copy;
    std::optional<Range> range;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    const TypeInfo* base = nullptr;

    const FieldInfo* find_field(std::string_view field) const;
    const OpInfo* find_op(std::string_view op) const;
    // Copies every registered field (own and inherited) from src to dst.
    void copy_fields(const Component& src, Component& dst, const Remap& remap) const;
};

template <class T>
class TypeBuilder;

class Registry {
  public:
    static Registry& instance();

    // Registers T under name; Base (a registered type, or Component) contributes its fields and
    // operations. Registering the same name again returns the existing entry's builder with its lists
    // cleared, so set-up can run twice in one process.
    template <class T, class Base = Component>
    TypeBuilder<T> add(const std::string& name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> types() const;

  private:
    TypeInfo& entry(const std::string& name, std::type_index type, std::type_index base);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class M>
    TypeBuilder& field(const std::string& name, M T::*member) {
        info_->fields.push_back(FieldInfo{name,
                                          [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
                                              M& value = static_cast<T&>(c).*member;
                                              const std::size_t first = ctx.begin_field(&value);
                                              FieldCodec<M>::read(j, value, ctx);
                                              ctx.end_field(&value, first);
                                          },
                                          [member](const Component& s, Component& d, const Remap& r) {
                                              FieldCodec<M>::copy(static_cast<const T&>(s).*member,
                                                                  static_cast<T&>(d).*member, r);
                                          },
                                          std::nullopt});
        return *this;
    }

    // A numeric or vector field whose values must lie in `range` (each component of a vector).
    template <class M>
    TypeBuilder& field(const std::string& name, M T::*member, Range range) {
        static_assert(std::is_same_v<M, float> || std::is_same_v<M, Vec3>,
                      "a range is for float and Vec3 fields");
        field(name, member);
        FieldInfo& info = info_->fields.back();
        info.range = range;
        info.read = [member, range, what = info_->name + "." + name](Component& c, const nlohmann::json& j,
                                                                     ReadContext& ctx) {
            M& value = static_cast<T&>(c).*member;
            FieldCodec<M>::read(j, value, ctx);
            auto check = [&](float v) {
                if (auto problem = out_of_range(v, range, what)) ctx.fail(*problem);
            };
            if constexpr (std::is_same_v<M, Vec3>) {
                check(value.x);
                check(value.y);
                check(value.z);
            } else {
                check(static_cast<float>(value));
            }
        };
        return *this;
    }

    TypeBuilder& op(const std::string& name, void (T::*fn)()) {
        return add_op(name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(int)) {
        return add_op(name, ArgKind::Int,
                      [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(float)) {
        return add_op(name, ArgKind::Float,
                      [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(bool)) {
        return add_op(name, ArgKind::Bool,
                      [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(std::string)) {
        return add_op(name, ArgKind::String, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(const std::string&)) {
        return add_op(name, ArgKind::String, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(GameObject*)) {
        return add_op(name, ArgKind::Object, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::get<Ref<GameObject>>(a).get());
        });
    }

  private:
    TypeBuilder& add_op(const std::string& name, ArgKind kind,
                        std::function<void(Component&, const OpArg&)> f) {
        info_->ops.push_back(OpInfo{name, kind, std::move(f)});
        return *this;
    }
    TypeInfo* info_;
};

template <class T, class Base>
TypeBuilder<T> Registry::add(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>, "Registry::add: T must derive from Component");
    static_assert(std::is_base_of_v<Base, T>, "Registry::add: Base must be a base of T");
    TypeInfo& info = entry(name, typeid(T), typeid(Base));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(Component::create<T>()); };
    return TypeBuilder<T>(info);
}

// Calls a named operation with an argument of the right kind; false (and an error line naming the
// type, the operation and the argument's kind) when there is no such operation.
bool call_operation(Component& target, std::string_view op, const OpArg& arg = {});

}  // namespace trackbed::engine::reflect
