/*
 * Keeps the table of component types and finds their fields and operations by name.
 * Registry::entry creates or resets a TypeInfo, which the builder in the header then fills; base
 * types go in first, because a derived entry links to its base's entry. Field and operation
 * lookups follow those links from the derived type upwards, and call_operation uses them to run an
 * operation on a live component.
 */
#include "engine/reflect/registry.hpp"

#include <cassert>
#include <charconv>
#include <cmath>

#include "engine/core/log.hpp"

namespace trackbed::engine::reflect {

namespace {
// Whole numbers in full ("1000000", not "1e+06"), others in their shortest exact form.
template <class F>
std::string number(F v) {
    char buf[64];
    // NaN and infinity fail the first comparison and take the general form, as does 0.001, printed
    // as "0.001".
    const auto r = std::abs(v) < F(1e15) && v == std::floor(v)
                       ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so r.ptr marks the end of the text.
    return std::string(buf, r.ptr);
}
}  // namespace

std::optional<std::string> out_of_range(float value, const Range& range, std::string_view what) {
    // Compared as the float the field holds: 0.01 read into a float is just below the double 0.01.
    if (value >= static_cast<float>(range.min) && value <= static_cast<float>(range.max))
        return std::nullopt;  // NaN fails both
    // The value is formatted as a float, so 0.1f prints as "0.1"; widened to double it would show
    // the digits of its rounding error.
    return number(value) + " is outside the range " + number(range.min) + ".." + number(range.max) + " of " +
           std::string(what);
}

std::string_view arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

TypeInfo& Registry::entry(const std::string& name, std::type_index type, std::type_index base) {
    TypeInfo* info = nullptr;
    if (auto it = by_name_.find(name); it != by_name_.end()) {
        // The entry is reused in place, so TypeInfo pointers held by derived types stay valid.
        // Pointers to its old fields and operations do not survive the clearing.
        info = it->second;
        assert(info->type == type && "Registry::add: two different types registered under one name");
        info->fields.clear();
        info->ops.clear();
    } else {
        // Each TypeInfo has its own allocation, so its address holds while types_ grows; both maps
        // and the base links depend on that.
        types_.push_back(std::make_unique<TypeInfo>());
        info = types_.back().get();
        info->name = name;
        info->type = type;
        by_name_[name] = info;
        by_type_[type] = info;
    }
    info->base = nullptr;
    // Component itself marks the root: its base stays null, which ends the walks up the chain.
    if (base != std::type_index(typeid(Component))) {
        info->base = find(base);
        assert(info->base && "Registry::add: register the base type before the derived one");
    }
    return *info;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

const FieldInfo* TypeInfo::find_field(std::string_view field) const {
    // The type's own fields come before inherited ones, so a derived field hides a base field of
    // the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::find_op(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == op) return &o;
    return nullptr;
}

void TypeInfo::copy_fields(const Component& src, Component& dst, const Remap& remap) const {
    // Unlike find_field, this skips no hidden names. Both components must be of this type or
    // derived from it, because each copy function casts them without checking.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields) f.copy(src, dst, remap);
}

bool call_operation(Component& target, std::string_view op, const OpArg& arg) {
    const TypeInfo* info = Registry::instance().find(typeid(target));
    const OpInfo* o = info ? info->find_op(op) : nullptr;
    // Indexed by the variant's index, so this order must match the alternatives of OpArg: a float
    // has index 2 and gives ArgKind::Float.
    static constexpr ArgKind kinds[] = {ArgKind::None, ArgKind::Int,    ArgKind::Float,
                                        ArgKind::Bool, ArgKind::String, ArgKind::Object};
    const ArgKind given = kinds[arg.index()];
    if (!o) {
        Log::error("call: " + std::string(info ? info->name : "an unregistered type") +
                   " has no operation '" + std::string(op) + "'");
        return false;
    }
    if (o->arg != given) {
        // A float control (a slider) may call an int operation and the other way round.
        if (o->arg == ArgKind::Int && given == ArgKind::Float) {
            // The cast drops the fraction: 2.9 calls the operation with 2, and -2.9 with -2.
            o->call(target, OpArg{static_cast<int>(std::get<float>(arg))});
            return true;
        }
        if (o->arg == ArgKind::Float && given == ArgKind::Int) {
            o->call(target, OpArg{static_cast<float>(std::get<int>(arg))});
            return true;
        }
        Log::error("call: " + info->name + "." + std::string(op) + " takes " +
                   std::string(arg_kind_name(o->arg)) + ", not " + std::string(arg_kind_name(given)));
        return false;
    }
    // The kinds match here, so the std::get inside the operation's wrapper finds the alternative
    // it asks for.
    o->call(target, arg);
    return true;
}

}  // namespace trackbed::engine::reflect
