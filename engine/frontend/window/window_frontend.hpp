// The game loop behind a window: SDL2 window with an OpenGL 3.3 core context, the measured frame time
// passed to World::step, the scene drawn, the interface painted, mouse/touch/keyboard/gamepad turned
// into engine inputs, sound through SDL, screenshots, and the F3 frame-time overlay. The same World and
// scenes as headless; nothing outside engine/frontend/window/ sees SDL, GL or ImGui.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"

namespace trackbed::engine::frontend::window {

// Milliseconds one frame spent in each part (the F3 overlay shows the same split).
struct FrameTiming {
    double frame_ms = 0;            // the whole frame, wall clock, including waiting for the display
    double simulation_ms = 0;       // world.step: input, physics, components, tweens
    double scene_ms = 0;            // 3D scene drawing (GL commands issued and finished)
    double interface_ms = 0;        // painting the interface and the ad card, and their GL drawing
    double interface_paint_ms = 0;  // of it, building the draw lists on this thread
    int fixed_steps = 0;            // fixed steps run in this frame
    int draw_calls = 0;             // scene draw calls (shadow map included)
    int interface_draw_calls = 0;
};

struct WindowOptions {
    int width = 1280, height = 720;  // window units (pixels at a scale of 1)
    bool fullscreen = false;         // desktop fullscreen; F11 toggles
    bool vsync = true;
    bool overlay = false;  // start with the F3 frame-time overlay showing
    // After `screenshot_after` game seconds (counting real time while the game is frozen), write the
    // frame as a PNG here and end the run with 0. A path that cannot be written ends the run with 2.
    std::string screenshot_path;
    double screenshot_after = 0;
    // Game input per frame in real seconds: 0 passes the measured frame time (the player's game); a
    // fixed step (1/60) makes each frame the same as a headless frame, for replays and recordings.
    float fixed_step = 0;
    // Stop after this many frames, or this much game time (frozen frames count their real length).
    std::optional<long> frames;
    std::optional<double> seconds;
    // Runs once the window and its GL context are open, before the first frame (the caller's world
    // can take in what it read meanwhile on another thread); an exit code ends the run there.
    std::function<std::optional<int>(World&)> after_open;
    // Runs before each frame (replays, the autopilot); false ends the run before that frame.
    std::function<bool(World&)> before_frame;
    // Receives replay lines of the player's actions ("click /Canvas/Menu/Play", "wait 1.5", ...).
    std::function<void(std::string_view line)> record;
    // Receives each frame's timing (benchmarks); nothing is measured differently when it is set.
    std::function<void(const FrameTiming&)> frame_timing;
    // Finish every frame's GL work before reading the clock, so the split is exact (benchmarks; costs
    // some frame rate).
    bool exact_timing = false;
    std::string title = "Trackbed";
    // In the browser the page runs the frames after run() has returned: this hears the exit code when
    // the run ends there (the desktop returns it from run()).
    std::function<void(int code)> ended;
};

// Whether SDL's video subsystem can start on a display someone sees (SDL's off-screen driver does not
// count unless SDL_VIDEODRIVER names it). False sets `why` to the reason, without a prefix.
bool display_available(std::string* why);

// Runs the world in a window until the player closes it, the game quits, the hook ends the run or the
// screenshot is written. Returns the exit code: 0, 1 (no display, no OpenGL 3.3 context), 2 (bad
// screenshot path). Prints one line to stderr for each failure.
int run(World& world, const WindowOptions& options);

}  // namespace trackbed::engine::frontend::window
