/*
 * Turns JSON values into vectors, colours, template names and object references, and words the
 * errors for values it refuses. Vectors and colours are checked and converted in full before the
 * field is assigned, and a refusal throws through ReadContext::fail. Paths work in two stages:
 * read_path only queues a closure in ReadContext::deferred, so the context must outlive the
 * running of that queue.
 */
#include "engine/reflect/field_codec.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace trackbed::engine::reflect {

std::string json_type_name(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    // Tested before is_number, which also holds for integers: 3 gives "an integer", 3.5 "a
    // number".
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

namespace {

constexpr std::size_t kExcerptChars = 60;

// Stops once the text is long enough; every level adds a bracket first, so the recursion is no deeper
// than the excerpt is long.
void append_excerpt(const nlohmann::json& j, std::string& out) {
    if (out.size() > kExcerptChars) return;
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= kExcerptChars; ++it) {
            if (!first) out += ',';
            first = false;
            // Dumping the key as a JSON string escapes it, and the replace handler substitutes
            // invalid UTF-8 where the default would throw.
            if (j.is_object())
                out +=
                    nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                    ':';
            append_excerpt(*it, out);
        }
        out += j.is_array() ? ']' : '}';
        return;
    }
    out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string json_excerpt(const nlohmann::json& j) {
    std::string out;
    append_excerpt(j, out);
    if (out.size() <= kExcerptChars) return out;
    // Here out holds at least 61 bytes, so out[60] exists. With a three-byte letter at bytes 59 to
    // 61, cut steps back to 59 and the whole letter goes.
    std::size_t cut = kExcerptChars;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 letter
    out.resize(cut);
    return out + "...";
}

namespace {
// When j has fewer than N numbers, the remaining elements keep what the caller put there; that is
// how a colour's alpha defaults to 1.
template <std::size_t N>
void read_floats(const nlohmann::json& j, float (&out)[N], std::size_t min_count, ReadContext& ctx) {
    if (!j.is_array() || j.size() < min_count || j.size() > N)
        ctx.fail("expected an array of " + std::to_string(min_count) +
                 (min_count == N ? "" : " to " + std::to_string(N)) + " numbers, got " + json_excerpt(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.fail("expected numbers, got " + json_excerpt(j));
        const double d = j[i].get<double>();  // range-checked before it is narrowed to a float
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            ctx.fail("expected finite numbers, got " + json_excerpt(j));
        out[i] = static_cast<float>(d);
    }
}
}  // namespace

void FieldCodec<Vec3>::read(const nlohmann::json& j, Vec3& v, ReadContext& ctx) {
    float f[3] = {0, 0, 0};
    read_floats(j, f, 3, ctx);
    v = {f[0], f[1], f[2]};
}

void FieldCodec<Vec2>::read(const nlohmann::json& j, Vec2& v, ReadContext& ctx) {
    float f[2] = {0, 0};
    read_floats(j, f, 2, ctx);
    v = {f[0], f[1]};
}

void FieldCodec<Vec4>::read(const nlohmann::json& j, Vec4& v, ReadContext& ctx) {
    float f[4] = {0, 0, 0, 0};
    read_floats(j, f, 4, ctx);
    v = {f[0], f[1], f[2], f[3]};
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Two hex digits exactly: strtol alone would also take a sign or a leading space ("#-1ff00").
        auto hex = [&](std::size_t at) -> float {
            const std::string part = s.substr(at, 2);
            if (part.size() != 2 || !std::isxdigit(static_cast<unsigned char>(part[0])) ||
                !std::isxdigit(static_cast<unsigned char>(part[1])))
                ctx.fail("colour '" + s + "' is not #rrggbb or #rrggbbaa");
            return static_cast<float>(std::strtol(part.c_str(), nullptr, 16)) / 255.0f;
        };
        // With the length settled at 7 or 9, each offset passed to hex has two characters to read.
        if (s.size() != 7 && s.size() != 9) ctx.fail("colour '" + s + "' is not #rrggbb or #rrggbbaa");
        if (s[0] != '#') ctx.fail("colour '" + s + "' is not #rrggbb or #rrggbbaa");
        // "#ff8000" gives 1, 128/255 (about 0.502), 0 and an alpha of 1.
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    float f[4] = {1, 1, 1, 1};
    read_floats(j, f, 3, ctx);
    v = {f[0], f[1], f[2], f[3]};
}

bool read_path(
    const nlohmann::json& j, ReadContext& ctx,
    std::function<void(GameObject& target, const std::string& path, const std::string& pointer)> bind) {
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.fail("expected a path to an object, got " + json_type_name(j));
    const std::string path = j.get<std::string>();
    // Copied because Scope cuts ctx.pointer back as reading moves on; by the time the closure
    // runs, ctx.fail would name another place.
    const std::string pointer = ctx.pointer;
    GameObject* from = ctx.owner;
    ReadContext* c = &ctx;
    ctx.deferred.push_back([c, bind = std::move(bind), path, pointer, from] {
        GameObject* o = c->resolve(from, path);
        if (!o) throw ContentError(c->file + ": " + pointer + ": dangling path '" + path + "'");
        bind(*o, path, pointer);
    });
    // True means queued, not found: the caller's field is not bound until the closure runs.
    return true;
}

void FieldCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& v, ReadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    // The order matters: get on a non-string would throw the JSON library's own error. The size
    // test refuses a lone "@", which would leave an empty name.
    if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '@')
        ctx.fail("expected a template name like \"@dump_truck\", got " + json_excerpt(j));
    v.name = j.get<std::string>().substr(1);
    // Without a template_exists callback the name is accepted unchecked, since calling an empty
    // std::function throws.
    if (ctx.template_exists && !ctx.template_exists(v.name)) ctx.fail("unknown template '" + v.name + "'");
}

}  // namespace trackbed::engine::reflect
