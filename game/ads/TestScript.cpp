/*
 * Requests a rewarded video from the ad manager with one kept callback, doing nothing without a
 * manager.
 */
#include "game/ads/TestScript.hpp"

#include "engine/core/log.hpp"
#include "game/ads/AdManager.hpp"

namespace trackbed::game {

void TestScript::ShowRewardedVideo() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) return;
    if (!reward_) reward_ = [] { engine::Log::info("Reward Given"); };
    ads->ShowRewardedAd(reward_);
}

}  // namespace trackbed::game
