// The autopilot: plays a mode-1 mission through the real "GamePlay" scene with the real vehicle
// controller, following the plan authored in the mission's content (waypoints and timed slider
// actions), the way a player would. Used by `trackbed --autopilot`, the tests and the benchmarks.
#pragma once

#include <optional>
#include <string>

#include "engine/core/world.hpp"

namespace trackbed::game {

struct AutopilotResult {
    bool completed = false;
    double game_seconds = 0;  // from the objective's OK to the completion (or to the end of the try)
    std::string message;      // what went wrong when not completed
};

// Plays mode-1 level 1..20 in a world whose services and content are installed. nullopt when that
// mission's content has no autopilot plan.
std::optional<AutopilotResult> run_autopilot(engine::World& world, int level);

}  // namespace trackbed::game
