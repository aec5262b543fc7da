/*
 * Each event call builds one replay line and passes it to action(), which first sends a wait line
 * if game time has moved on, then the line itself. The sink gets them one at a time, in call order
 * and without a newline. last_time_ holds the start time plus the waits as written, not the exact
 * time of the last action.
 */
#include "engine/frontend/window/replay_recorder.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/number_text.hpp"

namespace trackbed::engine::frontend::window {

std::string format_seconds(double seconds) {
    // A game time earlier than last_time_ gives a negative wait; as 0 it produces no wait line and
    // last_time_ stays.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above, so 10.000 becomes 10 and 0.000 becomes 0.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string format_value(float value) {
    if (std::isnan(value)) value = 0;
    char buf[32];
    const auto r = engine::shortest_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

ReplayRecorder::ReplayRecorder(Sink sink, double start_time)
    : sink_(std::move(sink)), last_time_(start_time) {}

void ReplayRecorder::action(double game_time, const std::string& line) {
    if (!sink_) return;
    // Waits are rounded as they are written, so the rounding must not pile up over a long run: measure
    // each wait from the previous action's written time, not from its exact time.
    const std::string wait = format_seconds(game_time - last_time_);
    // Time too short to write is carried over: with actions every 0.0004 s, the first writes no
    // wait and the second writes 0.001.
    if (wait != "0") {
        double written = 0;
        engine::number_from_chars(wait.data(), wait.data() + wait.size(), written);
        sink_("wait " + wait);
        last_time_ += written;
    }
    sink_(line);
}

void ReplayRecorder::click(double game_time, std::string_view button_path) {
    action(game_time, "click " + std::string(button_path));
}

void ReplayRecorder::slider(double game_time, std::string_view slider_path, float value) {
    action(game_time, "slider " + std::string(slider_path) + " " + format_value(value));
}

void ReplayRecorder::key(double game_time, platform::Key key, bool down) {
    action(game_time, std::string(down ? "key down " : "key up ") + std::string(platform::key_name(key)));
}

void ReplayRecorder::scroll(double game_time, std::string_view view_path, float x, float y) {
    action(game_time, "scroll " + std::string(view_path) + " " + format_value(x) + " " + format_value(y));
}

void ReplayRecorder::ad(double game_time, bool closed) {
    action(game_time, closed ? "ad close" : "ad visit");
}

void ReplayRecorder::note(double game_time, std::string_view text) {
    action(game_time, "# " + std::string(text));
}

}  // namespace trackbed::engine::frontend::window
