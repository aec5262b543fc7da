// The autopilot: plays a mode-1 mission through the real "GamePlay" scene with the real vehicle
// controller, following the plan authored in the mission's content (waypoints and timed slider
// actions), the way a player would. Used by `trackbed --autopilot`, the tests and the benchmarks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/scene_io/content.hpp"

namespace trackbed::game {

struct AutopilotResult {
    bool completed = false;
    double game_seconds = 0;  // from the objective's OK to the completion (or to the end of the try)
    std::string message;      // what went wrong when not completed
};

// One input the autopilot gave, as a player gives it: a button clicked, a slider moved, a key pressed
// or let go (key names as in engine/platform/input.hpp). `frame` counts the frames stepped since the
// objective's OK was clicked (the click itself is frame 0); the input applies before that frame.
struct AutopilotInput {
    enum class Kind { Click, Slider, KeyDown, KeyUp } kind = Kind::Click;
    long frame = 0;
    std::string path;  // Click, Slider
    float value = 0;   // Slider
    std::string key;   // KeyDown, KeyUp
};

struct AutopilotOptions {
    // Drive with the keyboard (W throttle, S brake and reverse, A and D steering, Space handbrake)
    // through the input service instead of the controller's analog inputs, so that a replay of the
    // recorded keys plays the same mission. Needs an input service in the world.
    bool keys = false;
    // The mission scene is loaded already and waits behind its objective dialog (a replay of the menus
    // brought the player there): the run clicks its OK at once and plays it as it stands, without
    // storing the level or loading the scene.
    bool from_objective = false;
    // Close full-screen ads as soon as they show. A replay cannot close them, so a run recorded for one
    // leaves them (they hold nothing in the mission back).
    bool close_ads = true;
    // Called with each input, in order (a replay is written from these).
    std::function<void(const AutopilotInput&)> record;
    // Called before each frame of the mission with the game seconds since the OK (traces, benchmarks).
    std::function<void(engine::World&, double)> on_frame;
};

// Plays mode-1 level 1..20 in a world whose services and content are installed. nullopt when that
// mission's content has no autopilot plan.
std::optional<AutopilotResult> run_autopilot(engine::World& world, int level);
std::optional<AutopilotResult> run_autopilot(engine::World& world, int level, const AutopilotOptions& options);

// The mode-1 levels (ascending) whose mission content may hold a plan, read from the mission scene built
// once without waking anything, so that `--autopilot all` sets up no world for a level it cannot play.
// A level is left out only when no plan can be active in it: none under its mission's object and none
// outside the missions' object. Throws ContentError when the mission scene cannot be built.
std::vector<int> levels_with_plans(const engine::scene_io::Content& content);

}  // namespace trackbed::game
