// Turns what the player does in the window into replay lines: "click /Canvas/Menu/Play",
// "slider /Canvas/Panel/S1 0.75", "key down W", "key up W", with "wait SECONDS" (game seconds since the
// previous action, or since recording began) in front of an action that comes later than the last one,
// "scroll PATH X Y" and "ad close", and comment lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/input.hpp"

namespace trackbed::engine::frontend::window {

// Seconds with at most three decimals and no trailing zeros: "1.5", "0.017", "2".
std::string format_seconds(double seconds);
// The shortest text that reads back as the same float: "0.75", "-1", "0.1".
std::string format_value(float value);

class ReplayRecorder {
  public:
    using Sink = std::function<void(std::string_view line)>;

    // `start_time`: the game time recording begins at (the first wait counts from it).
    explicit ReplayRecorder(Sink sink, double start_time = 0.0);

    bool enabled() const { return static_cast<bool>(sink_); }
    // `game_time`: the world's game time when the action reaches the game.
    void click(double game_time, std::string_view button_path);
    void slider(double game_time, std::string_view slider_path, float value);
    void key(double game_time, platform::Key key, bool down);
    // Where a drag or the wheel left a scroll view's content: "scroll /Canvas/Map/View 120 0".
    void scroll(double game_time, std::string_view view_path, float x, float y);
    // The full-screen ad card's close or visit button: "ad close", "ad visit".
    void ad(double game_time, bool closed);
    // A comment line at its time ("# ..."), for whoever reads the file.
    void note(double game_time, std::string_view text);

  private:
    void action(double game_time, const std::string& line);

    Sink sink_;
    double last_time_;
};

}  // namespace trackbed::engine::frontend::window
