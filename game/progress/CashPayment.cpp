#include "game/progress/CashPayment.hpp"

#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game {
namespace {

// Takes the reference by value: a reference parameter could dangle once the routine suspends and
// the caller has returned.
engine::Routine NoticeRoutine(engine::Ref<engine::GameObject> notice) {
    SetObjectShown(notice, true);
    co_await engine::wait_seconds(kNoCashNoticeSeconds);
    SetObjectShown(notice, false);
}

}  // namespace

bool PayCashOrShowNotice(engine::Component& seller, const engine::Ref<engine::GameObject>& notice,
                         int price) {
    // Checked and paid under the store's lock: another process's spending between the two cannot take the
    // balance below 0, and its earning is not overwritten.
    bool paid = false;
    seller.world().prefs().change([&](engine::prefs::Store::Batch& batch) {
        if (batch.get_int(ProgressKeys::Cash, 0) < price) return;
        batch.add_int(ProgressKeys::Cash, -price);
        paid = true;
    });
    if (!paid) seller.start_routine(NoticeRoutine(notice));
    return paid;
}

}  // namespace trackbed::game
