/*
 * Turns bindings written as JSON into checked calls on components, in two stages. read_binding
 * checks the shape of the JSON at once and queues a closure on the context; when run, the closure
 * finds the object, picks the component and converts the argument. Until then the Binding is not
 * filled in, and both it and the context must stay at the same address. Binding::call later passes
 * either the stored argument or the event's value, and copy_binding carries a resolved binding
 * over to a copied object.
 */
#include "engine/ui/binding.hpp"

#include <cassert>
#include <cstdint>
#include <limits>
#include <typeindex>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace trackbed::engine::ui {
namespace {

using reflect::ArgKind;
using reflect::ContentError;
using reflect::OpArg;
using reflect::ReadContext;
using reflect::Registry;

// Looks up the component's runtime type, not the declared Component; null when that type is not
// registered.
const reflect::TypeInfo* type_of(const Component& c) {
    return Registry::instance().find(std::type_index(typeid(c)));
}

// Worded to follow "needs" or "takes" in the error messages below.
std::string kind_phrase(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int argument";
        case ArgKind::Float:
            return "a float argument";
        case ArgKind::Bool:
            return "a bool argument";
        case ArgKind::String:
            return "a string argument";
        case ArgKind::Object:
            return "an object argument (a scene path)";
    }
    return "an argument";
}

// The event value's kind may feed an operation of that kind; a float event also feeds an int
// operation (a whole-number slider choosing an index), as call_operation converts it.
bool takes_event_value(ArgKind op, ArgKind event) {
    // A click carries no value, so it can never fill in an argument.
    if (event == ArgKind::None) return false;
    return op == event || (event == ArgKind::Float && op == ArgKind::Int);
}

}  // namespace

Binding Binding::to(Component& target, std::string op, OpArg arg) {
    // Used only by the assert, which disappears in builds with NDEBUG defined; hence maybe_unused.
    [[maybe_unused]] const auto* info = type_of(target);
    assert(info && info->find_op(op) && "Binding::to: the target's registered type has no such operation");
    Binding b;
    b.target = Ref<Component>(&target);
    b.op = std::move(op);
    b.arg = std::move(arg);
    return b;
}

Binding Binding::with_value(Component& target, std::string op) {
    Binding b = to(target, std::move(op));
    b.dynamic = true;
    return b;
}

void Binding::call(const OpArg& value) const {
    Component* t = target.get();
    if (!t) return;  // its object went with a scene change or was destroyed
    reflect::call_operation(*t, op, dynamic ? value : arg);
}

// The steps here rely on ctx.fail not returning: each one uses what the check before it
// established.
void read_binding(const nlohmann::json& j, Binding& b, ReadContext& ctx, ArgKind event_kind) {
    if (!j.is_object())
        ctx.fail("expected a binding {\"target\": path, \"op\": name, \"arg\": value}, got " +
                 reflect::json_type_name(j));
    // Unknown keys are refused before missing ones, so a misspelt "targt" is reported by its own
    // name and not as a missing target.
    for (const auto& item : j.items()) {
        const std::string& k = item.key();
        if (k != "target" && k != "op" && k != "arg" && k != "type") {
            ReadContext::Scope s(ctx, k);
            ctx.fail("unknown key '" + k + "' in a binding (expected target, op, arg, type)");
        }
    }
    if (!j.contains("target")) ctx.fail("a binding needs a \"target\" path");
    if (!j.contains("op")) ctx.fail("a binding needs an \"op\" name");
    std::string path, op, type;
    {
        ReadContext::Scope s(ctx, "target");
        if (!j["target"].is_string())
            ctx.fail("expected a path to an object, got " + reflect::json_type_name(j["target"]));
        path = j["target"].get<std::string>();
    }
    {
        ReadContext::Scope s(ctx, "op");
        if (!j["op"].is_string() || j["op"].get<std::string>().empty())
            ctx.fail("expected an operation name, got " + reflect::json_excerpt(j["op"]));
        op = j["op"].get<std::string>();
    }
    if (j.contains("type")) {
        ReadContext::Scope s(ctx, "type");
        if (!j["type"].is_string())
            ctx.fail("expected a component type name, got " + reflect::json_excerpt(j["type"]));
        type = j["type"].get<std::string>();
        // The registry does not depend on the scene, so an unknown type name can be refused now;
        // whether the object has such a component is checked later.
        if (!Registry::instance().find(type)) ctx.fail("unknown component type '" + type + "'");
    }
    const bool has_arg = j.contains("arg");
    const nlohmann::json arg = has_arg ? j["arg"] : nlohmann::json();

    // The target may be built later in the file, so everything that needs it waits until the file is
    // complete.
    ReadContext* c = &ctx;
    // The pointer and owner describe the place being read right now and are saved by value,
    // because the context moves on before the closure runs.
    const std::string at = ctx.pointer;
    GameObject* from = ctx.owner;
    // b is captured by reference, so its container must not reallocate before this runs; the
    // argument is copied and so does not depend on the JSON document staying alive.
    ctx.deferred.push_back([c, &b, path, op, type, has_arg, arg, at, from, event_kind] {
        // Rebuilds the error location from the saved pointer: "/a/0" with key "op" gives
        // "/a/0/op", and an empty key names the binding itself. It throws, so nothing after a call
        // to it runs.
        auto fail = [&](const std::string& key, const std::string& problem) {
            throw ContentError(c->file + ": " + at + (key.empty() ? "" : "/" + key) + ": " + problem);
        };
        GameObject* o = c->resolve(from, path);
        if (!o) fail("target", "dangling path '" + path + "'");
        Component* found = nullptr;
        const reflect::OpInfo* info = nullptr;
        bool type_present = false;
        // The first component in order that has the operation wins; "type" narrows the candidates
        // when several would do.
        for (const auto& comp : o->components()) {
            const auto* t = type_of(*comp);
            if (!t) continue;
            if (!type.empty()) {
                bool matches = false;
                // Walks up the base types, so naming a base also accepts components derived from
                // it.
                for (const auto* base = t; base; base = base->base) matches = matches || base->name == type;
                if (!matches) continue;
                // Remembered to tell two errors apart: no component of that type, or one that
                // lacks the operation.
                type_present = true;
            }
            if (const auto* oi = t->find_op(op)) {
                found = comp.get();
                info = oi;
                break;
            }
        }
        if (!found) {
            if (!type.empty() && !type_present)
                fail("type", "object '" + path + "' has no " + type + " component");
            fail("op", (type.empty() ? "no component of '" + path + "'" : type + " of '" + path + "'") +
                           " has an operation '" + op + "'");
        }
        b.target = Ref<Component>(found);
        b.op = op;
        b.dynamic = false;
        b.arg = {};
        const ArgKind kind = info->arg;
        // Without "arg", a slider's float can feed a float or int operation and the binding
        // becomes dynamic. A click bound to an int operation has nothing to pass and is an error.
        if (!has_arg) {
            if (kind == ArgKind::None) return;
            if (takes_event_value(kind, event_kind)) {
                b.dynamic = true;
                return;
            }
            fail("", "operation '" + op + "' needs " + kind_phrase(kind) + " (\"arg\")");
        }
        const std::string got = reflect::json_type_name(arg);
        auto wrong = [&] {
            fail("arg", "operation '" + op + "' takes " + kind_phrase(kind) + ", got " + got);
        };
        switch (kind) {
            case ArgKind::None:
                fail("arg", "operation '" + op + "' takes no argument");
                break;
            case ArgKind::Int: {
                // A number written as 2.0 is a float to the JSON library and is refused here, even
                // though its value is whole.
                if (!arg.is_number_integer()) wrong();
                // Unsigned values are compared as unsigned: read as a signed 64-bit number first,
                // 18446744073709551615 would turn into -1 and pass the range check.
                const bool out_of_range =
                    arg.is_number_unsigned() ? arg.get<std::uint64_t>() >
                                                   static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                             : (arg.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                                arg.get<std::int64_t>() > std::numeric_limits<int>::max());
                if (out_of_range) fail("arg", "integer " + reflect::json_excerpt(arg) + " is out of range");
                const auto v = arg.get<std::int64_t>();
                b.arg = static_cast<int>(v);
                break;
            }
            case ArgKind::Float:
                // Whole numbers are accepted too, so 2 becomes 2.0.
                if (!arg.is_number()) wrong();
                b.arg = arg.get<float>();
                break;
            case ArgKind::Bool:
                if (!arg.is_boolean()) wrong();
                b.arg = arg.get<bool>();
                break;
            case ArgKind::String:
                if (!arg.is_string()) wrong();
                b.arg = arg.get<std::string>();
                break;
            case ArgKind::Object: {
                // An explicit null is a valid argument and passes an empty reference, unlike a
                // path that leads nowhere, which is an error.
                if (arg.is_null()) {
                    b.arg = Ref<GameObject>();
                    break;
                }
                if (!arg.is_string()) wrong();
                // Resolved from the same owner as the target path, so both paths are read relative
                // to the same object.
                GameObject* target = c->resolve(from, arg.get<std::string>());
                if (!target) fail("arg", "dangling path '" + arg.get<std::string>() + "'");
                b.arg = Ref<GameObject>(target);
                break;
            }
        }
    });
}

// The target and an object argument are references into the scene, so both go through the remap;
// other kinds of argument are plain values and are copied as they are.
void copy_binding(const Binding& s, Binding& d, const reflect::Remap& r) {
    d.target = Ref<Component>(r.map(s.target.get()));
    d.op = s.op;
    d.dynamic = s.dynamic;
    if (const auto* o = std::get_if<Ref<GameObject>>(&s.arg))
        d.arg = Ref<GameObject>(r.map(o->get()));
    else
        d.arg = s.arg;
}

}  // namespace trackbed::engine::ui
