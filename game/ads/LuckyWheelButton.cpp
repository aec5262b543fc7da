/*
 * Guards and forwards a request for the lucky wheel: with a manager present and no wheel open it
 * calls ShowAdWithGame, whatever the network check found.
 */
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
    // A world without an Application service raises no notice, since only a reported NotReachable
    // does.
    const auto* app = world().find_service<engine::platform::Application>();
    if (app && app->reachability() == engine::platform::Reachability::NotReachable)
        notice_.Show(*this, Offline, NoticeSeconds);
    ads->ShowAdWithGame();
}

void LuckyWheelButton::on_disable() {
    notice_.Hide();
}

}  // namespace trackbed::game
