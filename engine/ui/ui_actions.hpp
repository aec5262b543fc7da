// What a player does with the interface, by scene path, for tests and the replay player: each action
// goes through hit testing like a real pointer and returns an error message (nullopt on success) that
// says why it could not be done: no object at the path, hidden (naming the inactive ancestor), not a
// button/slider, not interactable, covered (naming what lies on top), or without area.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"

namespace trackbed::engine::ui {

// The pointer ids the actions use, apart from the window's mouse (0) and touches (1 and up).
inline constexpr int kActionPointer = -100;
inline constexpr int kHoldPointer = -101;

using ActionError = std::optional<std::string>;

// Presses and releases a pointer at the centre of the visible part of the Button or Toggle at `path`.
ActionError click(World& world, std::string_view path);
// Checks that a pointer reaches the Slider at `path` where `value` lies, then sets the value as a drag
// there would (constrained; bindings called when it changes).
ActionError set_slider(World& world, std::string_view path, float value);
// Holds the DriveButton at `path` with a pointer at its centre until release() (replays, tests).
ActionError hold(World& world, std::string_view path);
void release(World& world);

// The text of the Text at `path` (or of the first Text under it, such as a button's label).
std::optional<std::string> text_of(World& world, std::string_view path, std::string* error = nullptr);
// The fill amount of the Image at `path`.
std::optional<float> fill_of(World& world, std::string_view path, std::string* error = nullptr);
// Why the element at `path` cannot be seen (nullopt when it is active in its hierarchy).
ActionError check_visible(World& world, std::string_view path);

}  // namespace trackbed::engine::ui
