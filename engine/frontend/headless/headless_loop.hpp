// The game loop without a window: fixed real frame times, so the same inputs give the same run frame
// for frame. Stops after a number of frames or game seconds, when the hook says so, or when the game
// asks to quit.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/world.hpp"

namespace trackbed::engine::frontend::headless {

struct HeadlessOptions {
    float frame_seconds = 1.0f / 60.0f;
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much game time (frozen frames count their real length)
    // Runs before each frame (replays, the autopilot); false ends the run before that frame.
    std::function<bool(World&)> before_frame;
    // A guard so that a hook that never ends cannot hang a test: frames (4 game hours at 60 a second). A run
    // it stops did not end as asked, and says so (stopped_at_guard).
    static constexpr long kDefaultMaxFrames = 60L * 60 * 60 * 4;
    long max_frames = kDefaultMaxFrames;
};

struct HeadlessResult {
    long frames = 0;                // frames run
    bool stopped_at_guard = false;  // max_frames ended the run before its bound, hook or quit did
};

HeadlessResult run(World& world, const HeadlessOptions& options);

}  // namespace trackbed::engine::frontend::headless
