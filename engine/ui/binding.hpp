// A call of a named operation on a scene component, made by a button click or a slider/toggle change.
// Written in scene files as {"target": "/Canvas/Menu", "op": "SelectGameMode", "arg": 2} with an
// optional "type": "LevelSelecionHandler" when the target object has several components with that
// operation. Each binding is resolved and checked when the file loads: an unknown operation, an
// argument of the wrong kind (or a missing or surplus one) and a dangling path are content errors that
// name the JSON pointer.
//
// Arguments: an operation without an argument takes no "arg"; one with an int, float, bool, string or
// object argument takes an "arg" of that kind (an object as a scene path). For value-changed events
// (sliders: float, toggles: bool) an operation of the event's kind with no "arg" receives the new value.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/reflect/registry.hpp"

namespace trackbed::engine::ui {

struct Binding {
    Ref<Component> target;
    std::string op;
    reflect::OpArg arg;    // the fixed argument, when not `dynamic`
    bool dynamic = false;  // the event's own value is the argument

    // A binding made in code; the operation must exist on the target's type (asserts otherwise).
    static Binding to(Component& target, std::string op, reflect::OpArg arg = {});
    static Binding with_value(Component& target, std::string op);

    // Calls the operation: the fixed argument, or `value` for a dynamic binding. A target destroyed since
    // the binding was made is skipped.
    void call(const reflect::OpArg& value = {}) const;
};

// The kind of value an event hands to dynamic bindings (ArgKind::None: the event has none, so every
// binding is fixed). Set by the field's owner type; the codec reads it from the list's codec.
template <reflect::ArgKind Kind>
struct BindingList {
    std::vector<Binding> bindings;
    void call(const reflect::OpArg& value = {}) const;
    bool empty() const { return bindings.empty(); }
    std::size_t size() const { return bindings.size(); }
};

using ClickBindings = BindingList<reflect::ArgKind::None>;
using FloatBindings = BindingList<reflect::ArgKind::Float>;
using BoolBindings = BindingList<reflect::ArgKind::Bool>;

// Reads one binding; `event_kind` is the value kind the event passes (None for clicks).
void read_binding(const nlohmann::json& j, Binding& b, reflect::ReadContext& ctx,
                  reflect::ArgKind event_kind);
void copy_binding(const Binding& s, Binding& d, const reflect::Remap& r);

template <reflect::ArgKind Kind>
void BindingList<Kind>::call(const reflect::OpArg& value) const {
    // Copied first: an operation may change the list it was called from (a listener that rebinds).
    const std::vector<Binding> snapshot = bindings;
    for (const Binding& b : snapshot) b.call(value);
}

}  // namespace trackbed::engine::ui

namespace trackbed::engine::reflect {
template <ArgKind Kind>
struct FieldCodec<ui::BindingList<Kind>> {
    static void read(const nlohmann::json& j, ui::BindingList<Kind>& v, ReadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected an array of bindings, got " + json_type_name(j));
        v.bindings.clear();
        v.bindings.resize(j.size());  // sized first: deferred resolution points into the elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, i);
            ui::read_binding(j[i], v.bindings[i], ctx, Kind);
        }
    }
    static void copy(const ui::BindingList<Kind>& s, ui::BindingList<Kind>& d, const Remap& r) {
        d.bindings.resize(s.bindings.size());
        for (std::size_t i = 0; i < s.bindings.size(); ++i) ui::copy_binding(s.bindings[i], d.bindings[i], r);
    }
};
}  // namespace trackbed::engine::reflect
