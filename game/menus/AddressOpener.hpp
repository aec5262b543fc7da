// Opening an outside address for the player (the store pages, the privacy policy, an ad's offer): through
// the platform's opener, and when none can start or it finds nothing to show the address with, a card
// with the address and a COPY button, so that every such button answers visibly.
#pragma once

#include <functional>
#include <string>

#include "engine/core/world.hpp"

namespace trackbed::game {

// `before_card` runs just before the card shows (an ad's Visit closes the ad so the card can be seen).
void OpenAddress(engine::World& world, const std::string& address, std::function<void()> before_card = {});

}  // namespace trackbed::game
