// AdManager: SDK start-up, one loaded ad per format, the pacing window and the rewarded-video callback.
#include "game/ads/AdManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/settings.hpp"
#include "engine/services/ad_mediation.hpp"

namespace trackbed::game {

namespace services = engine::services;
using engine::Log;

engine::Ref<AdManager> AdManager::Instance;
std::vector<std::function<void()>> AdManager::RewardedAdDoneEvent;

namespace {
services::AdMediation* sdk(const engine::Component& c) { return c.world().find_service<services::AdMediation>(); }

// Handlers hold a weak handle: an event that arrives after the manager is gone does nothing.
services::AdMediation::AdEventHandler bind(AdManager* self, void (*handle)(AdManager&, const services::AdEvent&)) {
    engine::Ref<AdManager> ref(self);
    return [ref, handle](const services::AdEvent& event) {
        if (AdManager* m = ref.get()) handle(*m, event);
    };
}

std::string code_name(const services::AdEvent& e) { return std::string(services::error_code_name(e.error)); }

void subscribe_banner(AdManager& m, services::AdMediation& ads) {
    using K = services::AdEventKind;
    constexpr auto F = services::AdFormat::Banner;
    ads.subscribe(F, K::Loaded, bind(&m, [](AdManager&, const services::AdEvent&) { Log::info("Banner ad loaded"); }));
    ads.subscribe(F, K::LoadFailed, bind(&m, [](AdManager&, const services::AdEvent& e) {
                      Log::info("Banner ad failed to load with error code: " + code_name(e));
                  }));
    ads.subscribe(F, K::Clicked, bind(&m, [](AdManager&, const services::AdEvent&) { Log::info("Banner ad clicked"); }));
    ads.subscribe(F, K::RevenuePaid,
                  bind(&m, [](AdManager&, const services::AdEvent&) { Log::info("Banner ad revenue paid"); }));
}

// 2, 4, 8, 16, 32, 64, then 64 seconds for every further failure.
float retry_delay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }
}  // namespace

void AdManager::awake() {
    Instance = this;
    world().dont_destroy_on_load(&game_object());
    if (const auto* s = world().find_service<engine::platform::Settings>()) {
        if (SdkID.empty()) SdkID = s->sdk_key();
        if (interstitialID.empty()) interstitialID = s->interstitial_ad_unit();
        if (AppOpenID.empty()) AppOpenID = s->app_open_ad_unit();
        if (rewardedAdID.empty()) rewardedAdID = s->rewarded_ad_unit();
        if (bannerAdID.empty()) bannerAdID = s->banner_ad_unit();
        if (RecID.empty()) RecID = s->medium_rectangle_ad_unit();
    }
}

void AdManager::on_destroy() {
    if (Instance.get() == this) Instance.reset();
}

void AdManager::start() {
    InternalAdTime = AdTime;
    auto* ads = sdk(*this);
    if (!ads) return;
    engine::Ref<AdManager> self(this);
    ads->on_initialised([self](const services::SdkConfiguration&) {
        if (AdManager* m = self.get()) m->OnSdkInitialised();
    });
    ads->set_sdk_key(SdkID);
    ads->initialise();
    subscribe_banner(*this, *ads);
    ads->create_banner(bannerAdID, services::BannerPosition::TopCenter);
    ads->set_banner_background_colour(bannerAdID, services::AdColour{0, 0, 0, 1});
}

void AdManager::OnSdkInitialised() {
    auto* ads = sdk(*this);
    if (!ads) return;
    using K = services::AdEventKind;
    using services::AdEvent;
    using services::AdFormat;
    ads->subscribe(AdFormat::AppOpen, K::Hidden, bind(this, [](AdManager& m, const AdEvent&) {
                       if (auto* a = sdk(m)) a->load_app_open(m.AppOpenID);
                   }));
    Log::info("Ad SDK is initialised");
    ads->load_app_open(AppOpenID);

    constexpr auto I = AdFormat::Interstitial;
    ads->subscribe(I, K::Loaded, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Interstitial loaded");
                       m.interstitialRetryAttempt = 0;
                   }));
    ads->subscribe(I, K::LoadFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       ++m.interstitialRetryAttempt;
                       Log::info("Interstitial failed to load with error code: " + code_name(e));
                       m.invoke("LoadInterstitial", retry_delay(m.interstitialRetryAttempt));
                   }));
    ads->subscribe(I, K::DisplayFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       Log::info("Interstitial failed to display with error code: " + code_name(e));
                       m.LoadInterstitial();
                   }));
    ads->subscribe(I, K::Hidden, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Interstitial dismissed");
                       m.LoadInterstitial();
                   }));
    ads->subscribe(I, K::RevenuePaid,
                   bind(this, [](AdManager&, const AdEvent&) { Log::info("Interstitial revenue paid"); }));
    LoadInterstitial();

    constexpr auto R = AdFormat::Rewarded;
    ads->subscribe(R, K::Loaded, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Rewarded ad loaded");
                       m.rewardedRetryAttempt = 0;
                   }));
    ads->subscribe(R, K::LoadFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       ++m.rewardedRetryAttempt;
                       Log::info("Rewarded ad failed to load with error code: " + code_name(e));
                       m.invoke("LoadRewardedAd", retry_delay(m.rewardedRetryAttempt));
                   }));
    ads->subscribe(R, K::DisplayFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       Log::info("Rewarded ad failed to display with error code: " + code_name(e));
                       m.LoadRewardedAd();
                   }));
    ads->subscribe(R, K::Displayed,
                   bind(this, [](AdManager&, const AdEvent&) { Log::info("Rewarded ad displayed"); }));
    ads->subscribe(R, K::Clicked, bind(this, [](AdManager&, const AdEvent&) { Log::info("Rewarded ad clicked"); }));
    ads->subscribe(R, K::Hidden, bind(this, [](AdManager& m, const AdEvent&) {
                       // A copy: a subscriber may change the list while it runs.
                       auto subscribers = RewardedAdDoneEvent;
                       for (auto& f : subscribers)
                           if (f) f();
                       Log::info("Rewarded ad dismissed");
                       m.LoadRewardedAd();
                   }));
    ads->subscribe(R, K::RewardReceived, bind(this, [](AdManager& m, const AdEvent&) {
                       // A copy: the reward may itself ask for another video and replace the action.
                       auto reward = m.GiveRewardAction;
                       if (reward) reward();
                       Log::error("reward Given");
                   }));
    ads->subscribe(R, K::RevenuePaid,
                   bind(this, [](AdManager&, const AdEvent&) { Log::info("Rewarded ad revenue paid"); }));
    LoadRewardedAd();

    // The banner is created a second time on purpose: its events are then logged twice.
    subscribe_banner(*this, *ads);
    ads->create_banner(bannerAdID, services::BannerPosition::TopCenter);
    ads->set_banner_background_colour(bannerAdID, services::AdColour{0, 0, 0, 1});
}

void AdManager::update() {
    if (AdTime > 0.0f) AdTime -= world().time_state().delta_time;
    if (AdTime <= 0.0f && !ItsShowTime) ItsShowTime = true;
}

void AdManager::ResetTimer() {
    ItsShowTime = false;
    AdTime = InternalAdTime;
}

void AdManager::ShowBanner() {
    if (auto* ads = sdk(*this)) ads->show_banner(bannerAdID);
}

void AdManager::HideBanner() {
    if (auto* ads = sdk(*this)) ads->hide_banner(bannerAdID);
}

void AdManager::ToggleBannerVisibility() {
    if (isBannerShowing)
        HideBanner();
    else
        ShowBanner();
    isBannerShowing = !isBannerShowing;
}

void AdManager::ShowAppOpen() {
    auto* ads = sdk(*this);
    if (!ads) return;
    if (ads->is_app_open_ready(AppOpenID))
        ads->show_app_open(AppOpenID);
    else
        ads->load_app_open(AppOpenID);
}

void AdManager::LoadInterstitial() {
    Log::info("Loading...");
    if (auto* ads = sdk(*this)) ads->load_interstitial(interstitialID);
}

void AdManager::ShowMainMenuInterstitial() {
    LoadInterstitial();
    if (disableAltAds) mainMenuAltPriorty = false;
    auto* ads = sdk(*this);
    if (!ads || !ads->is_interstitial_ready(interstitialID) || !CheckAdTime()) return;
    if (!mainMenuAltPriorty) Log::info("Showing...");
    ads->show_interstitial(interstitialID);
    ResetTimer();
}

void AdManager::ShowGamePlayInterstitial() {
    auto* ads = sdk(*this);
    if (!ads || !ads->is_interstitial_ready(interstitialID) || !CheckAdTime()) return;
    ads->show_interstitial(interstitialID);
    ResetTimer();
    invoke("LoadInterstitial", 2.0f);
}

void AdManager::LoadRewardedAd() {
    Log::info("Loading Rewarded Ad...");
    if (auto* ads = sdk(*this)) ads->load_rewarded(rewardedAdID);
}

void AdManager::ShowRewardedAd(std::function<void()> callback) {
    LoadRewardedAd();
    GiveRewardAction = std::move(callback);
    if (!CanShowRewardedAd()) return;
    Log::info("Showing Rewarded Ad");
    sdk(*this)->show_rewarded(rewardedAdID);
}

bool AdManager::CanShowRewardedAd() const {
    const auto* ads = sdk(*this);
    return ads && ads->is_rewarded_ready(rewardedAdID) && CheckAdTime();
}

void AdManager::ShowAdWithGame() {
    auto* app = world().find_service<engine::platform::Application>();
    if (app && app->reachability() == engine::platform::Reachability::NotReachable) {
        Log::error("Not Connected to Internet");
        return;
    }
    try {
        world().load_scene("LuckyWheel", engine::LoadMode::Additive, true);
    } catch (const std::exception& e) {
        Log::error(std::string("Exception    ") + e.what());
    }
}

void AdManager::AltDoneReward() {
    auto subscribers = RewardedAdDoneEvent;
    for (auto& f : subscribers)
        if (f) f();
}

}  // namespace trackbed::game
