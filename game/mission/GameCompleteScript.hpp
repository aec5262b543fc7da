// Marks the mission-complete dialog in the scene; it has no fields and no behaviour of its own.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class GameCompleteScript : public engine::Component {};

}  // namespace trackbed::game
