// The keys that move the vehicles' working parts: each control panel's sliders, in order, are parts 1..4,
// and each part has a key that pushes its slider up and one that pulls it down (T/G, Y/H, U/J, I/K by
// default). The player may remap them in the settings screen; a remapped key is stored as
// "Key.Part<n>Up" / "Key.Part<n>Down" with the key's name, so it holds across runs.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/input.hpp"

namespace trackbed::engine::prefs {
class Store;
}

namespace trackbed::game::ControlKeys {

inline constexpr int kParts = 4;
inline constexpr int kActions = 2 * kParts;  // action a: part a / 2 + 1, up when a is even

// "Part1Up", "Part1Down", ... "Part4Down"; "" outside 0..kActions-1.
std::string ActionName(int action);
engine::platform::Key DefaultKey(int action);
// The stored key of the action, or its default when none (or an unknown name) is stored.
engine::platform::Key KeyFor(const engine::prefs::Store& prefs, int action);
// "1st slider" .. "4th slider": how the player is told which part; "" outside 0..kParts-1.
std::string PartName(int part);
// "T / G": a part's two keys as the controls show them.
std::string PartLabel(const engine::prefs::Store& prefs, int part);
// `text` with "{1+}".."{4-}" replaced by the keys that push parts 1..4 up ("+") and down ("-").
std::string WithPartKeys(const engine::prefs::Store& prefs, const std::string& text);

// Binds `key` to `action` and stores it. The action that had the key before gets this action's old key,
// so no key ever moves two parts. Keys the game keeps for itself (the drive keys W A S D F, the arrows,
// Space, Escape, C for the camera, the function keys) are refused: the message says why and nothing is
// stored.
std::optional<std::string> Remap(engine::prefs::Store& prefs, int action, engine::platform::Key key);

}  // namespace trackbed::game::ControlKeys
