/*
 * Reads sound clips from JSON into a registry keyed by name, and resolves "clip:NAME" fields
 * against that registry. A document is parsed and checked in full into a local list before its
 * clips are added. Fields are looked up as they are read, so the clips they name must be
 * registered first. Errors go through ReadContext::fail, and the code after each call relies on it
 * not returning.
 */
#include "engine/audio/clip.hpp"

#include <cassert>
#include <cmath>

namespace trackbed::engine::audio {
namespace {

using reflect::ReadContext;

// The match is exact, so "Sine" is refused. A value that is not a string skips the search and ends
// in the same error.
Waveform read_wave(const nlohmann::json& j, ReadContext& ctx) {
    static const std::pair<const char*, Waveform> names[] = {{"sine", Waveform::Sine},
                                                             {"square", Waveform::Square},
                                                             {"triangle", Waveform::Triangle},
                                                             {"saw", Waveform::Saw},
                                                             {"noise", Waveform::Noise}};
    if (j.is_string())
        for (const auto& [name, w] : names)
            if (j.get<std::string>() == name) return w;
    ctx.fail("expected a waveform (sine, square, triangle, saw, noise), got " + reflect::json_excerpt(j));
}

float read_number(const nlohmann::json& j, ReadContext& ctx, const char* what, float lo, float hi) {
    if (!j.is_number()) ctx.fail(std::string("expected ") + what + ", got " + reflect::json_type_name(j));
    const double v = j.get<double>();
    // The finite test is needed because NaN compares false with both bounds and would otherwise
    // pass. The check is made on the double, before narrowing to float.
    if (!std::isfinite(v) || v < lo || v > hi)
        ctx.fail(std::string(what) + " " + reflect::json_excerpt(j) + " is outside " + std::to_string(lo) +
                 ".." + std::to_string(hi));
    return static_cast<float>(v);
}

// Keys may come in any order, and the optional ones that are absent keep the defaults of Clip. An
// unknown key is an error, so a misspelt "relase" is reported instead of being ignored.
Clip read_clip(const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected a clip object, got " + reflect::json_type_name(j));
    Clip c;
    for (const auto& item : j.items()) {
        const std::string& k = item.key();
        ReadContext::Scope s(ctx, k);
        const nlohmann::json& v = item.value();
        if (k == "name") {
            if (!v.is_string() || v.get<std::string>().empty())
                ctx.fail("expected a clip name, got " + reflect::json_excerpt(v));
            c.name = v.get<std::string>();
        } else if (k == "wave") {
            c.wave = read_wave(v, ctx);
        } else if (k == "volume") {
            c.volume = read_number(v, ctx, "a volume", 0, 1);
        } else if (k == "attack") {
            c.attack = read_number(v, ctx, "seconds", 0, 10);
        } else if (k == "release") {
            c.release = read_number(v, ctx, "seconds", 0, 10);
        } else if (k == "notes") {
            if (!v.is_array() || v.empty()) ctx.fail("expected a non-empty array of notes");
            for (std::size_t i = 0; i < v.size(); ++i) {
                ReadContext::Scope n(ctx, i);
                const nlohmann::json& note = v[i];
                if (!note.is_array() || (note.size() != 2 && note.size() != 3))
                    ctx.fail("expected a note [hz, seconds] or [from_hz, to_hz, seconds], got " +
                             reflect::json_excerpt(note));
                Note out;
                out.from_hz = read_number(note[0], ctx, "a frequency in Hz", 0, 24000);
                out.to_hz =
                    note.size() == 3 ? read_number(note[1], ctx, "a frequency in Hz", 0, 24000) : out.from_hz;
                // The length is the last element in both forms: [440, 0.5] holds 440 Hz for half a
                // second, while [440, 880, 0.5] has 880 as to_hz and the same length.
                out.seconds =
                    read_number(note[note.size() - 1], ctx, "a note length in seconds", 0.001f, 600);
                c.notes.push_back(out);
            }
        } else {
            ctx.fail("unknown key '" + k +
                     "' in a clip (expected name, wave, volume, attack, release, notes)");
        }
    }
    // Checked after the loop because only then is it known that a key was absent; the checks
    // inside the loop see just the keys that are present.
    if (c.name.empty()) ctx.fail("a clip needs a \"name\"");
    if (c.notes.empty()) ctx.fail("clip '" + c.name + "' needs \"notes\"");
    return c;
}

}  // namespace

// Sums the note lengths at pitch 1: notes of 0.5 s and 0.25 s give 0.75.
double Clip::duration() const {
    double d = 0;
    for (const Note& n : notes) d += n.seconds;
    return d;
}

ClipRegistry& ClipRegistry::instance() {
    // Built on the first call and shared by the whole process, so clips stay registered until
    // clear() or a replacement.
    static ClipRegistry registry;
    return registry;
}

void ClipRegistry::add(Clip clip) {
    assert(!clip.name.empty() && "ClipRegistry::add: a clip needs a name");
    assert(!clip.notes.empty() && "ClipRegistry::add: a clip needs at least one note");
    std::string name = clip.name;
    // A name that is already registered gets the new clip in place of the old. The check for
    // duplicates in read() covers one document only, so a later document can redefine a clip.
    clips_[name] = std::move(clip);
}

void ClipRegistry::read(const nlohmann::json& document, const std::string& file) {
    ReadContext ctx;
    ctx.file = file;
    if (!document.is_object() || !document.contains("clips")) ctx.fail("expected {\"clips\": [...]}");
    std::vector<Clip> read;
    {
        ReadContext::Scope s(ctx, "clips");
        const nlohmann::json& list = document["clips"];
        if (!list.is_array()) ctx.fail("expected an array of clips, got " + reflect::json_type_name(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope e(ctx, i);
            read.push_back(read_clip(list[i], ctx));
            // Compares the clip just read with those before it; k + 1 keeps it from being compared
            // with itself. For the third clip, k takes 0 and 1.
            for (std::size_t k = 0; k + 1 < read.size(); ++k)
                if (read[k].name == read.back().name)
                    ctx.fail("clip '" + read.back().name + "' is declared twice");
        }
    }
    // All or nothing: a bad file leaves the declared clips as they were.
    for (Clip& c : read) add(std::move(c));
}

// The pointer refers to the registry's own entry, so it must not be used after clear(). Unknown
// names give null.
const Clip* ClipRegistry::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

void ClipRegistry::clear() {
    clips_.clear();
}

}  // namespace trackbed::engine::audio

namespace trackbed::engine::reflect {

void FieldCodec<audio::ClipRef>::read(const nlohmann::json& j, audio::ClipRef& v, ReadContext& ctx) {
    static const std::string prefix = "clip:";
    // JSON null is the way to say "no clip" and empties the reference.
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) ctx.fail("expected a clip name \"clip:NAME\", got " + json_type_name(j));
    const std::string s = j.get<std::string>();
    // rfind from position 0 tests only the start of the string. "clip:horn" passes and yields
    // "horn"; "horn" and a bare "clip:" are refused.
    if (s.rfind(prefix, 0) != 0 || s.size() == prefix.size())
        ctx.fail("expected a clip name \"clip:NAME\", got \"" + s + "\"");
    const std::string name = s.substr(prefix.size());
    // Looked up before v is assigned, so an unknown name is reported at load and leaves the field
    // as it was. Only the name is stored, not a pointer to the clip.
    if (!audio::clips().find(name)) ctx.fail("unknown clip '" + name + "'");
    v.name = name;
}

}  // namespace trackbed::engine::reflect
