// Schemas of the ad manager and the video-reward action, and the manager's process-wide state.
#include "game/ads/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/RemoteCinfigManager.hpp"
#include "game/ads/RewardedAction.hpp"

namespace trackbed::game::ads {

void register_types() {
    engine::reflect::Registry::instance()
        .add<AdManager>("AdManager")
        .field("SdkID", &AdManager::SdkID)
        .field("interstitialID", &AdManager::interstitialID)
        .field("AppOpenID", &AdManager::AppOpenID)
        .field("rewardedAdID", &AdManager::rewardedAdID)
        .field("bannerAdID", &AdManager::bannerAdID)
        .field("RecID", &AdManager::RecID)
        .field("AdTime", &AdManager::AdTime)
        .field("ItsShowTime", &AdManager::ItsShowTime)
        .field("InternalAdTime", &AdManager::InternalAdTime)
        .field("disableAltAds", &AdManager::disableAltAds)
        .field("showAltBanner", &AdManager::showAltBanner)
        .field("mainMenuAltPriorty", &AdManager::mainMenuAltPriorty)
        .field("gamePlayMainPriorty", &AdManager::gamePlayMainPriorty)
        .field("isBannerShowing", &AdManager::isBannerShowing)
        .field("isMRecShowing", &AdManager::isMRecShowing)
        .field("interstitialRetryAttempt", &AdManager::interstitialRetryAttempt)
        .field("rewardedRetryAttempt", &AdManager::rewardedRetryAttempt)
        .field("rewardedInterstitialRetryAttempt", &AdManager::rewardedInterstitialRetryAttempt)
        .op("ShowBanner", &AdManager::ShowBanner)
        .op("HideBanner", &AdManager::HideBanner)
        .op("ToggleBannerVisibility", &AdManager::ToggleBannerVisibility)
        .op("ShowAppOpen", &AdManager::ShowAppOpen)
        .op("LoadInterstitial", &AdManager::LoadInterstitial)
        .op("ShowMainMenuInterstitial", &AdManager::ShowMainMenuInterstitial)
        .op("ShowGamePlayInterstitial", &AdManager::ShowGamePlayInterstitial)
        .op("LoadRewardedAd", &AdManager::LoadRewardedAd)
        .op("ShowMRec", &AdManager::ShowMRec)
        .op("HideMRec", &AdManager::HideMRec)
        .op("ShowAdWithGame", &AdManager::ShowAdWithGame);
    engine::reflect::Registry::instance()
        .add<RewardedAction>("RewardedAction")
        .field("OnReward", &RewardedAction::OnReward)
        .field("NotAvailable", &RewardedAction::NotAvailable)
        .field("NoticeSeconds", &RewardedAction::NoticeSeconds)
        .op("Show", &RewardedAction::Show);
    engine::register_process_state("AdManager", [] {
        AdManager::Instance.reset();
        AdManager::RewardedAdDoneEvent.clear();
    });
    engine::register_process_state("RemoteCinfigManager", [] { RemoteCinfigManager::Reset(); });
}

}  // namespace trackbed::game::ads
