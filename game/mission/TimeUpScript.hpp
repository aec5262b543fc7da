// Picks the buttons of the one-minute-left dialog: buying ten more minutes for 500 cash when the player
// has that much, a video otherwise.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class TimeUpScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> CashBtn;   // buy ten minutes for cash
    engine::Ref<engine::GameObject> VideoBtn;  // watch a video for ten minutes

    // Each time the dialog becomes active: "Cash" < 500 shows VideoBtn only, otherwise CashBtn only.
    void on_enable() override;
};

}  // namespace trackbed::game
