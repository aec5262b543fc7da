// Key and axis state: a queue of events applied once per frame.
#include "engine/platform/input.hpp"

#include <algorithm>
#include <cmath>

namespace trackbed::engine::platform {
namespace {

// clang-format off
// Indexed by Key; the order must follow the enum exactly (checked below).
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(kKeyNames[static_cast<std::size_t>(Key::Digit0)] == "0", "key names out of step with Key");
// The array has a fixed size, so a missing name would still compile and only leave an empty string
// at the end. The check on F12, the last key, catches that, while Digit0 and UpArrow narrow down
// which group has slipped.
static_assert(kKeyNames[static_cast<std::size_t>(Key::UpArrow)] == "UpArrow",
              "key names out of step with Key");
static_assert(kKeyNames[static_cast<std::size_t>(Key::F12)] == "F12", "key names out of step with Key");

constexpr std::size_t index(Key key) {
    return static_cast<std::size_t>(key);
}

// NaN is tested first because std::clamp compares with less-than, which is false for NaN, and
// would hand it back unchanged. Infinities end up as -1 or 1.
float clamp_axis(float value) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

std::string_view key_name(Key key) {
    const auto i = index(key);
    return i < kKeyCount ? kKeyNames[i] : std::string_view{};
}

// An empty name is what key_name gives for Key::Count, so it maps back to no key.
std::optional<Key> key_from_name(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// The range check is made when queueing, which is what lets begin_frame index keys_ without
// checking again.
void Input::press(Key key) {
    if (index(key) < kKeyCount) queue_.push_back({Event::Kind::Press, key, {}, 0.0f});
}

void Input::release(Key key) {
    if (index(key) < kKeyCount) queue_.push_back({Event::Kind::Release, key, {}, 0.0f});
}

// Key::Count only fills the field; begin_frame does not read the key of this kind of event.
void Input::release_all() {
    queue_.push_back({Event::Kind::ReleaseAll, Key::Count, {}, 0.0f});
}

// The name is copied because the event waits in the queue until the next frame, when the caller's
// text may be gone.
void Input::set_axis(std::string_view name, float value) {
    queue_.push_back({Event::Kind::Axis, Key::Count, std::string(name), clamp_axis(value)});
}

void Input::begin_frame() {
    // Only the one-frame flags are cleared; held carries over until a release is applied. A second
    // call within one frame would therefore wipe the down and up flags before readers see them.
    for (auto& k : keys_) k.down = k.up = false;
    // Take the queue first: nothing applied here may queue more, but a reader must never see half of it.
    std::vector<Event> events;
    events.swap(queue_);
    for (const auto& e : events) {
        switch (e.kind) {
            case Event::Kind::Press: {
                auto& k = keys_[index(e.key)];
                // Down is set only on the change from not held to held. Press, release, press in
                // one batch leaves down, up and held all true.
                if (!k.held) k.held = k.down = true;
                break;
            }
            case Event::Kind::Release: {
                auto& k = keys_[index(e.key)];
                if (k.held) {
                    k.held = false;
                    k.up = true;
                }
                break;
            }
            case Event::Kind::ReleaseAll:
                // This acts at its place in the queue: a key pressed before it reads down and up
                // but not held, while one pressed after it stays held. Axis values are left alone.
                for (auto& k : keys_) {
                    if (k.held) {
                        k.held = false;
                        k.up = true;
                    }
                }
                break;
            case Event::Kind::Axis: {
                // The last value queued for a name wins, and it stays in force in later frames
                // until another is set.
                auto it = axes_.find(e.axis);
                if (it == axes_.end())
                    axes_.emplace(e.axis, e.value);
                else
                    it->second = e.value;
                break;
            }
        }
    }
}

bool Input::get_key(Key key) const {
    return index(key) < kKeyCount && keys_[index(key)].held;
}
bool Input::get_key_down(Key key) const {
    return index(key) < kKeyCount && keys_[index(key)].down;
}
bool Input::get_key_up(Key key) const {
    return index(key) < kKeyCount && keys_[index(key)].up;
}

// Slots 0 and 1 are the +1 keys and slots 2 and 3 the -1 keys, an order key_axis relies on. On
// false the array is left untouched, so callers must not read it.
bool Input::axis_keys(std::string_view name, std::array<Key, 4>& keys) {
    if (name == "Horizontal") {
        keys = {Key::RightArrow, Key::D, Key::LeftArrow, Key::A};
    } else if (name == "Vertical") {
        keys = {Key::UpArrow, Key::W, Key::DownArrow, Key::S};
    } else {
        return false;
    }
    return true;
}

float Input::key_axis(std::string_view name) const {
    std::array<Key, 4> k;
    if (!axis_keys(name, k)) return 0.0f;
    const bool plus = get_key(k[0]) || get_key(k[1]);
    const bool minus = get_key(k[2]) || get_key(k[3]);
    // Two keys for the same direction count once: RightArrow with D gives 1, and adding A brings
    // it to 0.
    return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

bool Input::key_axis_in_use(std::string_view name) const {
    std::array<Key, 4> k;
    if (!axis_keys(name, k)) return false;
    return std::any_of(k.begin(), k.end(), [&](Key key) { return get_key(key) || get_key_up(key); });
}

float Input::get_axis(std::string_view name) const {
    const float keys = key_axis(name);
    const auto it = axes_.find(name);
    const float analog = it == axes_.end() ? 0.0f : it->second;
    // An analog -0.4 beats idle keys (0), but an analog -1 against a held D is a tie, so the
    // result is 1.
    return std::abs(analog) > std::abs(keys) ? analog : keys;
}

}  // namespace trackbed::engine::platform
