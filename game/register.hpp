// Registers every game component type, its fields and operations, and the game's process-wide state
// and layer names. Idempotent; also registers the engine's own types.
#pragma once

namespace trackbed::game {
void register_game_types();
}
