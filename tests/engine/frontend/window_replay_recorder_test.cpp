// Replay lines of the player's actions: their exact texts, the waits between actions, and waits that do
// not drift over a long run although each is rounded.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/frontend/window/replay_recorder.hpp"

namespace trackbed::engine::frontend::window {
namespace {

using platform::Key;

struct Lines {
    std::vector<std::string> lines;
    ReplayRecorder::Sink sink() {
        return [this](std::string_view l) { lines.emplace_back(l); };
    }
};

TEST(ReplayRecorder, WritesActionsWithWaitsBetweenThem) {
    Lines out;
    ReplayRecorder r(out.sink(), 10.0);  // recording starts at game time 10
    r.key(10.0, Key::W, true);           // at once: no wait before it
    r.key(11.5, Key::W, false);
    r.click(11.5, "/Canvas/Menu/Play");  // same instant as the key: no wait
    r.slider(12.25, "/Canvas/Panel/S1", 0.75f);
    r.key(13.0, Key::UpArrow, true);
    EXPECT_EQ(out.lines, (std::vector<std::string>{
                             "key down W", "wait 1.5", "key up W", "click /Canvas/Menu/Play", "wait 0.75",
                             "slider /Canvas/Panel/S1 0.75", "wait 0.75", "key down UpArrow"}));
}

TEST(ReplayRecorder, WaitsAddUpToTheGameTimeOverALongRun) {
    // A key every frame of 1/60 s for a minute: each wait is rounded to 0.017, and without carrying the
    // rounding the replay would run 1.2 s late by the end.
    Lines out;
    ReplayRecorder r(out.sink());
    double t = 0;
    for (int i = 0; i < 3600; ++i) {
        t += 1.0 / 60.0;
        r.key(t, Key::Space, i % 2 == 0);
    }
    double total = 0;
    for (const std::string& l : out.lines)
        if (l.rfind("wait ", 0) == 0) {
            double w = 0;
            std::from_chars(l.data() + 5, l.data() + l.size(), w);
            total += w;
        }
    EXPECT_NEAR(total, t, 0.001);
}

TEST(ReplayRecorder, FormatsSecondsAndValues) {
    const std::pair<double, const char*> seconds[] = {
        {0, "0"},      {2, "2"},  {1.5, "1.5"},       {1.0 / 60.0, "0.017"},
        {0.0004, "0"}, {-3, "0"}, {12.3456, "12.346"}};
    for (const auto& [s, text] : seconds) EXPECT_EQ(format_seconds(s), text) << s;
    const std::pair<float, const char*> values[] = {
        {0.75f, "0.75"}, {0.1f, "0.1"}, {-1.0f, "-1"}, {0.0f, "0"}};
    for (const auto& [v, text] : values) EXPECT_EQ(format_value(v), text) << v;
}

TEST(ReplayRecorder, WithoutASinkNothingIsRecorded) {
    ReplayRecorder r(nullptr);
    EXPECT_FALSE(r.enabled());
    r.key(1.0, Key::A, true);  // must not call an empty function
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
