#include "game/ads/LuckyWheelButton.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/LuckyWheelScript.hpp"

namespace trackbed::game {

void LuckyWheelButton::Open() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) return;
    if (world().find_object_of_type<LuckyWheelScript>()) return;  // the wheel is already open
    const auto* app = world().find_service<engine::platform::Application>();
    if (app && app->reachability() == engine::platform::Reachability::NotReachable && Offline) {
        stop_all_routines();
        start_routine(NoticeRoutine());
    }
    ads->ShowAdWithGame();
}

engine::Routine LuckyWheelButton::NoticeRoutine() {
    if (engine::GameObject* notice = Offline.get()) notice->set_active(true);
    co_await engine::wait_real_seconds(NoticeSeconds);
    if (engine::GameObject* notice = Offline.get()) notice->set_active(false);
}

}  // namespace trackbed::game
