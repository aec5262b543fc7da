// A section of the track bed that takes cement: each body tagged "Dest" that enters counts one delivery
// on ConcreateMachineController, and while such bodies lie on it the cement layer (child 0) rises to
// 0.23 m.
#pragma once

#include "game/zones/ConcreateMachineController.hpp"
#include "game/zones/RaiseLayerZone.hpp"

namespace trackbed::game {

class IncreaseCement : public zones::RaiseLayerZone<ConcreateMachineController> {};

}  // namespace trackbed::game
