// A section of the track bed that takes sand: each body tagged "Dest" that enters counts one delivery
// on SandFillerScript, and while such bodies lie on it the sand layer (child 0) rises to 0.23 m.
#pragma once

#include "game/zones/RaiseLayerZone.hpp"
#include "game/zones/SandFillerScript.hpp"

namespace trackbed::game {

class IncreaseSand : public zones::RaiseLayerZone<SandFillerScript> {};

}  // namespace trackbed::game
