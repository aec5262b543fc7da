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
    // Hard stop so that a hook that never ends cannot hang a test: frames.
    long max_frames = 60L * 60 * 60 * 4;
};

// Returns the number of frames run.
long run(World& world, const HeadlessOptions& options);

}  // namespace trackbed::engine::frontend::headless
