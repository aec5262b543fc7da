#include "game/freemode/ControlsCardFreeMode.hpp"

#include "engine/core/world.hpp"
#include "game/freemode/Driven.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/vehicles/ControlsCard.hpp"

namespace trackbed::game {

void ControlsCardFreeMode::update() {
    if (done_ || !freemode::Driven(*this)) return;
    // Behind the pause dialog or after the time is up the card would wait unseen, or pause a game that
    // has stopped: it waits for the game to run.
    if (!GamePlayScriptFreeMode::GameStart || GamePlayScriptFreeMode::GameComplete ||
        world().time().time_scale <= 0.0f)
        return;
    done_ = true;
    ControlsCard::ShowOnce(world(), kind, text);
}

}  // namespace trackbed::game
