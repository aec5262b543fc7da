#include "game/progress/CashPayment.hpp"

#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game {
namespace {

engine::Routine NoticeRoutine(engine::Ref<engine::GameObject> notice) {
    SetObjectShown(notice, true);
    co_await engine::wait_seconds(kNoCashNoticeSeconds);
    SetObjectShown(notice, false);
}

}  // namespace

bool PayCashOrShowNotice(engine::Component& seller, const engine::Ref<engine::GameObject>& notice,
                         int price) {
    auto& store = seller.world().prefs();
    const int cash = store.get_int(ProgressKeys::Cash, 0);
    if (cash < price) {
        seller.start_routine(NoticeRoutine(notice));
        return false;
    }
    store.set_int(ProgressKeys::Cash, cash - price);
    return true;
}

}  // namespace trackbed::game
