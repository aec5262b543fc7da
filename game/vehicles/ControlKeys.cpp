/*
 * Maps each working-part action to a keyboard key, taking the player's choice from the preferences
 * and falling back to a fixed default. KeyFor does the lookup for labels, guide text and conflict
 * checks alike, so they agree on which key is in force. Nothing is cached, so a key stored by
 * Remap counts from the next lookup. Part p, counted from 0, owns actions 2p (up) and 2p + 1
 * (down).
 */
#include "game/vehicles/ControlKeys.hpp"

#include <array>

#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game::ControlKeys {
namespace {
using engine::platform::Key;

// Pairs one above the other on the keyboard, right of the drive keys; R/F would put a part on F, the
// nitro key.
constexpr std::array<Key, kActions> kDefaults = {Key::T, Key::G, Key::Y, Key::H,
                                                 Key::U, Key::J, Key::I, Key::K};

bool valid(int action) {
    return action >= 0 && action < kActions;
}

std::string StoreKey(int action) {
    return std::string(ProgressKeys::KeyPrefix) + ActionName(action);
}

// The returned text is the tail of Remap's refusal message; nullopt means the key is free for a
// part.
std::optional<std::string> Reserved(Key key) {
    switch (key) {
        case Key::W:
        case Key::A:
        case Key::S:
        case Key::D:
        case Key::F:
        case Key::UpArrow:
        case Key::DownArrow:
        case Key::LeftArrow:
        case Key::RightArrow:
            return std::string(engine::platform::key_name(key)) + " drives the vehicle";
        case Key::Space:
            return std::string("Space is the handbrake");
        case Key::Escape:
            return std::string("Escape pauses and goes back");
        case Key::C:
            return std::string("C changes the camera's view");
        default:
            break;
    }
    // Relies on F1 to F12 standing in one unbroken run in the Key enumeration.
    if (key >= Key::F1 && key <= Key::F12)
        return std::string(engine::platform::key_name(key)) + " belongs to the window";
    if (key == Key::Count) return std::string("no key");
    return std::nullopt;
}
}  // namespace

std::string ActionName(int action) {
    if (!valid(action)) return "";
    return "Part" + std::to_string(action / 2 + 1) + (action % 2 == 0 ? "Up" : "Down");
}

std::string PartName(int part) {
    static const char* const kOrdinal[] = {"1st", "2nd", "3rd", "4th"};
    if (part < 0 || part >= kParts) return "";
    return std::string(kOrdinal[part]) + " slider";
}

Key DefaultKey(int action) {
    return valid(action) ? kDefaults[static_cast<std::size_t>(action)] : Key::Count;
}

Key KeyFor(const engine::prefs::Store& prefs, int action) {
    if (!valid(action)) return Key::Count;
    const std::string stored = prefs.get_string(StoreKey(action));
    // Reserved is tested on reading too, so a stored name of a drive key such as W gives the
    // default instead of a part that moves while driving.
    if (const auto key = engine::platform::key_from_name(stored); key && !Reserved(*key)) return *key;
    return DefaultKey(action);
}

std::string PartLabel(const engine::prefs::Store& prefs, int part) {
    return std::string(engine::platform::key_name(KeyFor(prefs, 2 * part))) + " / " +
           std::string(engine::platform::key_name(KeyFor(prefs, 2 * part + 1)));
}

std::optional<std::string> Remap(engine::prefs::Store& prefs, int action, Key key) {
    if (!valid(action)) return "no working-part action " + std::to_string(action);
    if (auto why = Reserved(key))
        return "cannot use " + std::string(engine::platform::key_name(key)) + ": " + *why;
    // Read before anything is stored, since the swap hands it on: with the defaults, giving action
    // 0 the key G stores T for action 1, then G for action 0.
    const Key old = KeyFor(prefs, action);
    // Conflicts are looked for through KeyFor, so a key held only by default, with nothing stored,
    // is found as well.
    for (int other = 0; other < kActions; ++other)
        if (other != action && KeyFor(prefs, other) == key)
            prefs.set_string(StoreKey(other), engine::platform::key_name(old));
    prefs.set_string(StoreKey(action), engine::platform::key_name(key));
    return std::nullopt;
}

std::string WithPartKeys(const engine::prefs::Store& prefs, const std::string& in) {
    // The mission guide writes its line every frame: the text between placeholders goes in whole.
    std::string out;
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t i = in.find('{'); i != std::string::npos; i = in.find('{', i + 1)) {
        // "{2+}": the key that pushes part 2 up.
        if (i + 3 < in.size() && in[i + 1] >= '1' && in[i + 1] <= '4' &&
            (in[i + 2] == '+' || in[i + 2] == '-') && in[i + 3] == '}') {
            // "{2-}" gives 2 * 1 + 1 = 3, the down action of the second part.
            const int action = 2 * (in[i + 1] - '1') + (in[i + 2] == '-' ? 1 : 0);
            out.append(in, copied, i - copied);
            out += engine::platform::key_name(KeyFor(prefs, action));
            // Leaves i on the closing brace, so the search resumes after it; a brace that opens no
            // placeholder is copied as plain text.
            i += 3;
            copied = i + 1;
        }
    }
    out.append(in, copied, std::string::npos);
    return out;
}

}  // namespace trackbed::game::ControlKeys
