// Process-wide state: the static fields the game keeps across scenes. Each owner registers how to
// restore its start values; reset_process_state() runs them all so that a test or the autopilot can
// begin a fresh run in the same process.
#pragma once

#include <functional>
#include <string>

namespace trackbed::engine {

// Registers a reset under a name; registering the same name again replaces it (idempotent setup).
void register_process_state(const std::string& name, std::function<void()> reset);
void reset_process_state();

}  // namespace trackbed::engine
