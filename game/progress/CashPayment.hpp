// Paying stored cash for something a dialog sells (ten more minutes in a mission or in free roam): the
// price is taken only when "Cash" covers it; otherwise the no-cash notice shows for 1.5 seconds of game
// time and nothing is taken.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

inline constexpr double kNoCashNoticeSeconds = 1.5;

// True when `price` was taken from "Cash". The notice's routine runs on `seller`, so it stops with it.
bool PayCashOrShowNotice(engine::Component& seller, const engine::Ref<engine::GameObject>& notice, int price);

}  // namespace trackbed::game
