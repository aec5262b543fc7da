// The controls card of a kind of vehicle: its parts and the keys that work them ("Hold T / G: the bed up
// / down"), shown over the paused game the first time a player drives that kind, wherever that is (a
// mission's guide or free roam). One stored "ControlsCard.<kind>" per kind remembers it was seen.
#pragma once

#include <string>

namespace trackbed::engine {
class World;
}

namespace trackbed::game::ControlsCard {

// Whether the card of `kind` ("crane") has been shown to this player.
bool Seen(engine::World& world, const std::string& kind);
// Stores that the card of `kind` was seen, as showing it does.
void MarkSeen(engine::World& world, const std::string& kind);
// Shows `text` (its "{1+}".."{4-}" as the player's part keys) on the scene's message card, pausing the
// game until it is closed, and stores that it was seen; nothing when it was seen before. True when shown.
bool ShowOnce(engine::World& world, const std::string& kind, const std::string& text);

}  // namespace trackbed::game::ControlsCard
