#include "game/autopilot/Autopilot.hpp"

namespace trackbed::game {

std::optional<AutopilotResult> run_autopilot(engine::World&, int) { return std::nullopt; }

}  // namespace trackbed::game
