// The autopilot: plays a career mission (mode 1 or mode 2) through the real "GamePlay" scene with the real
// vehicle controller, following the plan authored in the mission's content (waypoints and timed slider
// actions), the way a player would. Used by `trackbed --autopilot`, the tests and the benchmarks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
// or let go (key names as in engine/platform/input.hpp), a full-screen ad closed. `frame` counts the frames
// stepped since the objective's OK was clicked (the click itself is frame 0); the input applies before that
// frame.
struct AutopilotInput {
    enum class Kind { Click, Slider, KeyDown, KeyUp, AdClose } kind = Kind::Click;
    long frame = 0;
    std::string path;  // Click, Slider
    float value = 0;   // Slider
    std::string key;   // KeyDown, KeyUp
};

struct AutopilotOptions {
    // Drive with the keyboard (W throttle, S brake and reverse, A and D steering, Space handbrake)
    // through the input service instead of the controller's analog inputs, so that a replay of the
    // recorded keys plays the same mission. The working parts move by their keys too (SliderKeys), where
    // the plan pushes a slider to an end of its range. Needs an input service in the world.
    bool keys = false;
    // The mission scene is loaded already and waits behind its objective dialog (a replay of the menus
    // brought the player there): the run clicks its OK at once and plays it as it stands, without
    // storing the level or loading the scene.
    bool from_objective = false;
    // Close full-screen ads as soon as they show (recorded as an AdClose input: a replay closes them with
    // an "ad close" line, and cannot click what they cover).
    bool close_ads = true;
    // Called with each input, in order (a replay is written from these).
    std::function<void(const AutopilotInput&)> record;
    // Called before each frame of the mission with the game seconds since the OK (traces, benchmarks).
    std::function<void(engine::World&, double)> on_frame;
};

// One career mission: mode 1 (levels 1..20, the station) or mode 2 (levels 1..7, the track).
struct MissionChoice {
    int mode = 1;
    int level = 1;
    bool operator==(const MissionChoice&) const = default;
};

// "2-3" is mode-2 level 3; "1-5" and a plain "5" are mode-1 level 5. nullopt for anything else,
// a level outside its mode's range included.
std::optional<MissionChoice> parse_mission(std::string_view text);
// "1-5", "2-3": the form parse_mission reads.
std::string mission_name(const MissionChoice& mission);
// All 27 missions in the game's one numbering: mode 1 levels 1..20, then mode 2 levels 1..7.
std::vector<MissionChoice> all_missions();

// Each mission's time limit in game seconds, in the one numbering, as the mission scene's GamePlayScript
// sets them (its LevelTime), read from the content without building the scene; empty when the scene
// holds none. What playing the missions side by side orders them by: the longest first.
std::vector<float> mission_time_limits(const engine::scene_io::Content& content);

// Plays the mission in a world whose services and content are installed. nullopt when that mission's
// content has no autopilot plan. The plain level is a mode-1 level.
std::optional<AutopilotResult> run_autopilot(engine::World& world, const MissionChoice& mission,
                                             const AutopilotOptions& options = {});
std::optional<AutopilotResult> run_autopilot(engine::World& world, int level);
std::optional<AutopilotResult> run_autopilot(engine::World& world, int level,
                                             const AutopilotOptions& options);

}  // namespace trackbed::game
