// Replays: a text script of player actions, one per line, played into a running world before each frame
// by either front-end, so anyone can reproduce a session and check its outcome without a window.
//
//   # a comment (blank lines are skipped too)
//   wait 1.5                     game seconds; frames while the game is frozen count their real length
//   frames 30                    that many frames
//   click /Canvas/Menu/Play      the Button or Toggle at that scene path, through hit testing
//   slider /Canvas/Panel/S1 0.75 the Slider at that path, moved to the value
//   key down W                   a key by its stored name (see platform::key_name)
//   key up W
//   scroll /Canvas/Map/View 120 0 the scroll view at that path, its content moved to that offset
//   ad close                     the full-screen ad that shows: closed (or "ad visit": tapped)
//
// A wait ends at the frame nearest to its length, so a recorded wait rounded to milliseconds lands on
// the frame it was recorded at. Each action runs before a frame, in order, until the next wait.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"

namespace trackbed::engine::frontend::replay {

struct Wait {
    double seconds = 0;
};
struct Frames {
    long count = 0;
};
struct Click {
    std::string path;
};
struct SetSlider {
    std::string path;
    float value = 0;
};
struct KeyAction {
    platform::Key key{};
    bool down = true;
};

struct Scroll {
    std::string path;
    Vec2 offset{0, 0};
};
struct AdAction {
    bool close = true;  // false: the player taps the ad instead
};

struct Action {
    std::variant<Wait, Frames, Click, SetSlider, KeyAction, Scroll, AdAction> what;
    int line = 0;  // 1-based line in the script
};

// A script that cannot be read or parsed: the message names the file (or "replay"), the line and why.
struct ReplayError {
    std::string message;
};

// Parses a whole script; the first bad line makes it fail, before anything is played.
std::variant<std::vector<Action>, ReplayError> parse_replay(const std::string& text, const std::string& name);
std::variant<std::vector<Action>, ReplayError> load_replay(const std::filesystem::path& file);

// The action as a script line, the form parse_replay reads back.
std::string format_action(const Action& action);

// How far a frame moved the replay's clock: its game time, or its real length while the game is frozen
// (time scale 0), so a wait in a paused menu still ends.
double replay_clock_step(const Time& time);

class ReplayPlayer {
  public:
    ReplayPlayer(std::vector<Action> actions, std::string name);

    // The before-frame hook of both front-ends. Runs the actions that are due; false once an action
    // failed (error() says why). Keeps returning true after the script ends; finished() tells.
    bool before_frame(World& world);

    bool finished() const { return next_ >= actions_.size() && !waiting(); }
    // The script line of the action played last (0 before the first): where a run that went wrong was.
    int line() const { return line_; }
    const std::optional<std::string>& error() const { return error_; }

  private:
    bool waiting() const { return wait_left_ > 0 || frames_left_ > 0; }
    std::optional<std::string> perform(World& world, const Action& action);

    std::vector<Action> actions_;
    std::string name_;
    std::size_t next_ = 0;
    bool started_ = false;
    double wait_left_ = 0;
    long frames_left_ = 0;
    int line_ = 0;
    std::optional<std::string> error_;
};

}  // namespace trackbed::engine::frontend::replay
