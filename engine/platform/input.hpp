// Keyboard and analog input state as the game reads it: keys held, keys that went down or up this frame,
// and the named axes. Events are queued and applied at the start of a frame so every reader sees one state.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trackbed::engine::platform {

// Keys the engine knows. Their names (key_name) are what replay files store, so a name never changes once
// it has shipped; add new keys before Count.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Insert, Delete, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The key's stored name: letters "A".."Z", digits "0".."9", "UpArrow", "Space", "Escape", "Return",
// "LeftShift", "F3" and so on. Key::Count has the name "".
std::string_view key_name(Key key);

// The key with exactly this name (case matters, as in replay files); nullopt for an unknown name.
std::optional<Key> key_from_name(std::string_view name);

class Input {
  public:
    // Queue a key event; it takes effect at the next begin_frame(). Pressing a held key (keyboard repeat)
    // and releasing a key that is not held change nothing.
    void press(Key key);
    void release(Key key);
    // Queue a release of every key that is held when the event is applied (the window lost focus, a
    // replay ended), so no key stays stuck down.
    void release_all();

    // Queue an analog value for a named axis (a gamepad stick feeds "Horizontal"/"Vertical", other axes
    // any name). Clamped to -1..1, NaN reads as 0. Takes effect at the next begin_frame().
    void set_axis(std::string_view name, float value);

    // Start a new frame: clear last frame's down/up flags, then apply the queued events in order. A key
    // that went down and up between two frames reads down and up for this frame and not held.
    void begin_frame();

    bool get_key(Key key) const;       // held now
    bool get_key_down(Key key) const;  // went down in this frame
    bool get_key_up(Key key) const;    // went up in this frame

    // -1..1. "Horizontal" is +1 for RightArrow or D, -1 for LeftArrow or A; "Vertical" is +1 for UpArrow
    // or W, -1 for DownArrow or S; both directions held read 0. The key value is raw: it jumps to its
    // value with no smoothing or gravity, so a frame's input is exactly what was held in it. An analog
    // value set for the axis is combined with the keys by taking the larger magnitude (keys win a tie).
    // Any other name reads its analog value, or 0 when none was ever set.
    float get_axis(std::string_view name) const;

    // True while one of the keys of "Horizontal" or "Vertical" is held, and in the frame one of them
    // went up: the frames in which the keyboard, not an on-screen control, says what the axis is.
    bool key_axis_in_use(std::string_view name) const;

  private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Event {
        enum class Kind { Press, Release, ReleaseAll, Axis } kind;
        Key key = Key::Count;
        std::string axis;
        float value = 0.0f;
    };

    float key_axis(std::string_view name) const;
    // The two keys for +1 and the two for -1 of a key axis; false for any other name.
    static bool axis_keys(std::string_view name, std::array<Key, 4>& keys);

    std::array<KeyState, kKeyCount> keys_{};
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Event> queue_;
};

}  // namespace trackbed::engine::platform
