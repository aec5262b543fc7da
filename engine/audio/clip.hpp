// Sounds by name. A clip is a small synthesiser description (a waveform and a sequence of notes, each
// a frequency sweep over some seconds) that the window's audio backend turns into samples; headless
// runs only need its length. Clips are declared once per process, like component types, because scene
// files name them ("clip:complete") and are checked without a running world: an unknown name is a
// content error.
//
// JSON form (ClipRegistry::read): {"clips": [{"name": "complete", "wave": "square", "volume": 0.8,
//   "attack": 0.01, "release": 0.05, "notes": [[523.25, 0.12], [659.25, 784.0, 0.3]]}]}
// A note is [hz, seconds] or [from_hz, to_hz, seconds]; 0 Hz is a rest.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::audio {

// Written "sine", "square", "triangle", "saw", "noise" (noise: the frequency sets its brightness).
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Note {
    float from_hz = 440.0f;
    float to_hz = 440.0f;  // the pitch slides linearly from from_hz to to_hz
    float seconds = 0.1f;
};

struct Clip {
    std::string name;
    Waveform wave = Waveform::Sine;
    std::vector<Note> notes;
    float volume = 1.0f;    // the clip's own loudness, 0..1, applied by the synthesiser
    float attack = 0.005f;  // seconds of fade-in of each note
    float release = 0.02f;  // seconds of fade-out of each note
    // Seconds at pitch 1: the sum of the notes.
    double duration() const;
};

class ClipRegistry {
  public:
    static ClipRegistry& instance();

    // Declares (or replaces) a clip. Asserts on an empty name or a clip without notes.
    void add(Clip clip);
    // Declares every clip of a JSON document of the form above; throws reflect::ContentError naming
    // `file` and the JSON pointer for a bad entry. Nothing is declared when any entry is bad.
    void read(const nlohmann::json& document, const std::string& file);
    const Clip* find(std::string_view name) const;
    std::vector<std::string> names() const;
    void clear();

  private:
    std::map<std::string, Clip, std::less<>> clips_;
};

// The process's clips.
inline ClipRegistry& clips() {
    return ClipRegistry::instance();
}

// A clip by name, written "clip:complete" in scene files (null for none).
struct ClipRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const ClipRef&) const = default;
    // The declared clip, or nullptr for none or an unknown name.
    const Clip* get() const { return name.empty() ? nullptr : clips().find(name); }
};

}  // namespace trackbed::engine::audio

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<audio::ClipRef> {
    static void read(const nlohmann::json& j, audio::ClipRef& v, ReadContext& ctx);
    static void copy(const audio::ClipRef& s, audio::ClipRef& d, const Remap&) { d = s; }
};
}  // namespace trackbed::engine::reflect
