// The time-up dialog's choice of buttons.
#include "game/mission/TimeUpScript.hpp"

#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

void TimeUpScript::on_enable() {
    // A missing "Cash" key counts as 0, which selects the video; exactly 500 is enough to pay.
    const bool can_pay = world().prefs().get_int(ProgressKeys::Cash, 0) >= 500;
    SetShown(VideoBtn, !can_pay);
    // Both buttons are set on each showing, so an earlier choice does not linger.
    SetShown(CashBtn, can_pay);
}

}  // namespace trackbed::game
