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
#include "engine/prefs/store.hpp"
#include "engine/services/ad_mediation.hpp"
#include "game/menus/AddressOpener.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"

namespace trackbed::game {

namespace services = engine::services;
using engine::Log;

// Drives ads through the mediation service: start() registers a callback and starts the SDK, and
// OnSdkInitialised() then wires the events and requests the first ad of each full-screen format.
// From there the handlers keep the cycle going: a closed ad requests the next one, and a failed
// interstitial or rewarded load is retried after a growing delay. update() runs the pacing clock,
// follows the trip through the level selection and shows a pending app-open ad. Showing an
// interstitial or app-open ad passes through FullScreenShown(), which closes the pacing window and
// marks the trip. Scenes reach the manager through Instance, which is valid from awake() to
// on_destroy().
engine::Ref<AdManager> AdManager::Instance;
// The list is static and so outlives any one manager: a subscriber that captures an object has to
// cope with that object being gone.
std::vector<std::function<void()>> AdManager::RewardedAdDoneEvent;

namespace {
// Looked up afresh at each use rather than cached, and null when the world has no ad service, so
// callers test the result before using it.
services::AdMediation* sdk(const engine::Component& c) {
    return c.world().find_service<services::AdMediation>();
}

// Handlers hold a weak handle: an event that arrives after the manager is gone does nothing.
services::AdMediation::AdEventHandler bind(AdManager* self,
                                           void (*handle)(AdManager&, const services::AdEvent&)) {
    // The handler itself is a plain function pointer, so the lambdas passed in cannot capture
    // anything; they work only with the manager and event they are given.
    engine::Ref<AdManager> ref(self);
    return [ref, handle](const services::AdEvent& event) {
        if (AdManager* m = ref.get()) handle(*m, event);
    };
}

std::string code_name(const services::AdEvent& e) {
    return std::string(services::error_code_name(e.error));
}

// Each call adds another full set of handlers, because subscribe() is not told to replace earlier
// ones.
void subscribe_banner(AdManager& m, services::AdMediation& ads) {
    using K = services::AdEventKind;
    constexpr auto F = services::AdFormat::Banner;
    ads.subscribe(F, K::Loaded,
                  bind(&m, [](AdManager&, const services::AdEvent&) { Log::info("Banner ad loaded"); }));
    ads.subscribe(F, K::LoadFailed, bind(&m, [](AdManager&, const services::AdEvent& e) {
                      Log::info("Banner ad failed to load with error code: " + code_name(e));
                  }));
    ads.subscribe(F, K::Clicked,
                  bind(&m, [](AdManager&, const services::AdEvent&) { Log::info("Banner ad clicked"); }));
    ads.subscribe(F, K::RevenuePaid, bind(&m, [](AdManager&, const services::AdEvent&) {
                      Log::info("Banner ad revenue paid");
                  }));
}

// 2, 4, 8, 16, 32, 64, then 64 seconds for every further failure.
float retry_delay(int attempt) {
    // The handlers raise the attempt count before calling this, so the first failure passes 1 and
    // waits 2 seconds. The cap on the exponent keeps the wait at 64 seconds however long the
    // failures go on.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}
}  // namespace

void AdManager::awake() {
    Instance = this;
    // The manager has to survive scene changes, as its handlers, timers and pacing state serve the
    // whole run.
    world().dont_destroy_on_load(&game_object());
    // Until the player has accepted the privacy policy (in this run or an earlier one) no full-screen ad
    // shows: the dialog closed by Escape, or a run that never reached the menu, is no acceptance.
    fullScreenHeld_ = world().prefs().get_int(ProgressKeys::FirstStart, 0) == 0;
    // Only empty identifiers are filled in, so a value configured on the component wins over the
    // platform settings. This has to happen before start(), which hands the key and the banner
    // unit to the SDK.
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
    // A later manager takes Instance over in its awake(); destroying the earlier one must then
    // leave the newer reference alone.
    if (Instance.get() == this) Instance.reset();
}

void AdManager::start() {
    // Taken before update() begins counting AdTime down, since ResetTimer() restores the full
    // interval from this copy. The window itself starts open, because ItsShowTime is true by
    // default: the first ad need not wait out the 30 seconds.
    InternalAdTime = AdTime;
    auto* ads = sdk(*this);
    if (!ads) return;
    engine::Ref<AdManager> self(this);
    // Registered before initialise(), so that the callback is in place however soon the SDK
    // reports that it is ready.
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
    // A closed app-open ad requests its successor at once. There is no timed retry for this
    // format; ShowAppOpen() asks again when it finds none ready.
    ads->subscribe(AdFormat::AppOpen, K::Hidden, bind(this, [](AdManager& m, const AdEvent&) {
                       if (auto* a = sdk(m)) a->load_app_open(m.AppOpenID);
                   }));
    // The player pressed an ad's Visit: its offer opens (or its address shows).
    for (const AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial})
        ads->subscribe(f, K::Clicked,
                       bind(this, [](AdManager& m, const AdEvent& e) { m.VisitAd(e.click_address); }));
    Log::info("Ad SDK is initialised");
    SetStatus(InterText, "Ad SDK is initialised");
    ads->load_app_open(AppOpenID);

    constexpr auto I = AdFormat::Interstitial;
    // Handlers for a format are subscribed before its first load further down, so that load's
    // outcome is not missed. A success sets the count to zero, and the next failure starts again
    // at 2 seconds.
    ads->subscribe(I, K::Loaded, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Interstitial loaded");
                       m.SetStatus(m.InterText, "Inter is Loaded");
                       m.interstitialRetryAttempt = 0;
                   }));
    ads->subscribe(I, K::LoadFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       ++m.interstitialRetryAttempt;
                       Log::info("Interstitial failed to load with error code: " + code_name(e));
                       // The third failure in a row, for example, waits 8 seconds. The method is
                       // given as text, so renaming LoadInterstitial means changing this string
                       // too; the compiler will not notice a mismatch.
                       m.invoke("LoadInterstitial", retry_delay(m.interstitialRetryAttempt));
                   }));
    ads->subscribe(I, K::DisplayFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       Log::info("Interstitial failed to display with error code: " + code_name(e));
                       // A display failure reloads immediately and leaves the retry count alone,
                       // as the back-off belongs to failed loads.
                       m.LoadInterstitial();
                   }));
    ads->subscribe(I, K::Hidden, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Interstitial dismissed");
                       m.SetStatus(m.InterText, "Inter is Dismissed");
                       m.LoadInterstitial();
                   }));
    ads->subscribe(I, K::RevenuePaid, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Interstitial revenue paid");
                       m.SetStatus(m.InterText, "Inter Review Paid");
                   }));
    LoadInterstitial();

    constexpr auto R = AdFormat::Rewarded;
    ads->subscribe(R, K::Loaded, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Rewarded ad loaded");
                       m.SetStatus(m.RewardedText, "Loaded Rewarded Ad...");
                       m.rewardedRetryAttempt = 0;
                       // Cleared together with the count, so that RewardedWaitNotice() stops
                       // announcing a retry once a video has arrived.
                       m.rewardedRetryLeft_ = 0.0f;
                   }));
    ads->subscribe(R, K::LoadFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       ++m.rewardedRetryAttempt;
                       Log::info("Rewarded ad failed to load with error code: " + code_name(e));
                       m.SetStatus(m.RewardedText, "Loading Rewarded Ad... " + code_name(e));
                       // Holds the same delay that invoke() is given. update() counts it down so
                       // that RewardedWaitNotice() can tell the player how long is left.
                       m.rewardedRetryLeft_ = retry_delay(m.rewardedRetryAttempt);
                       m.invoke("LoadRewardedAd", m.rewardedRetryLeft_);
                   }));
    ads->subscribe(R, K::DisplayFailed, bind(this, [](AdManager& m, const AdEvent& e) {
                       Log::info("Rewarded ad failed to display with error code: " + code_name(e));
                       m.LoadRewardedAd();
                   }));
    ads->subscribe(R, K::Displayed, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Rewarded ad displayed");
                       m.SetStatus(m.RewardedText, "Displayed Rewarded Ad...");
                   }));
    ads->subscribe(R, K::Clicked, bind(this, [](AdManager& m, const AdEvent& e) {
                       Log::info("Rewarded ad clicked");
                       m.SetStatus(m.RewardedText, "Clicked Rewarded Ad...");
                       m.VisitAd(e.click_address);
                   }));
    ads->subscribe(R, K::Hidden, bind(this, [](AdManager& m, const AdEvent&) {
                       // A copy: a subscriber may change the list while it runs.
                       auto subscribers = RewardedAdDoneEvent;
                       for (auto& f : subscribers)
                           if (f) f();
                       Log::info("Rewarded ad dismissed");
                       m.SetStatus(m.RewardedText, "Dismissed Rewarded Ad...");
                       m.LoadRewardedAd();
                   }));
    ads->subscribe(R, K::RewardReceived, bind(this, [](AdManager& m, const AdEvent&) {
                       // A copy: the reward may itself ask for another video and replace the action.
                       auto reward = m.GiveRewardAction;
                       // The action stays stored after it has run, so a further reward event runs
                       // it again unless ShowRewardedAd() has replaced it.
                       if (reward) reward();
                       Log::error("reward Given");
                   }));
    ads->subscribe(R, K::RevenuePaid, bind(this, [](AdManager& m, const AdEvent&) {
                       Log::info("Rewarded ad revenue paid");
                       m.SetStatus(m.RewardedText, "Revenue Paid By Rewarded Ad...");
                   }));
    LoadRewardedAd();

    // The banner is created a second time on purpose: its events are then logged twice.
    subscribe_banner(*this, *ads);
    ads->create_banner(bannerAdID, services::BannerPosition::TopCenter);
    ads->set_banner_background_colour(bannerAdID, services::AdColour{0, 0, 0, 1});
}

void AdManager::update() {
    const float dt = world().time_state().delta_time;
    auto* ads = sdk(*this);
    // While a full-screen ad covers the game the player is not playing: the pacing counts the game's own
    // time, so an ad kept open for a while does not bring the next one closer.
    const bool covered = ads && ads->showing().has_value();
    // Counting stops once AdTime reaches zero or just below, and the next line then opens the
    // window until ResetTimer() closes it.
    if (AdTime > 0.0f && !covered) AdTime -= dt;
    if (AdTime <= 0.0f && !ItsShowTime) ItsShowTime = true;
    // Unlike the pacing clock this also runs while an ad covers the game. It is clamped at zero,
    // which stands for no retry pending.
    if (rewardedRetryLeft_ > 0.0f) rewardedRetryLeft_ = std::max(0.0f, rewardedRetryLeft_ - dt);

    // Must come before the pending app-open ad is considered, because FullScreenShown() reads
    // inFlow_ to decide whether the ad counts for the trip.
    FollowFlow();
    if (appOpenPending_) {
        const std::string& scene = world().active_scene();
        // Waiting in the scene that made the request does not cancel it. A request made in a
        // start-up scene survives there and in the main menu, but is dropped in any third scene.
        // In the main menu it stays pending while the ad is loading, the window is shut or ads are
        // held.
        if (scene != SceneNames::MainMenu && scene != appOpenScene_) {
            appOpenPending_ = false;  // the player went on before the ad was ready
        } else if (scene == SceneNames::MainMenu && ads && !covered && !fullScreenHeld_ && CheckAdTime() &&
                   ads->is_app_open_ready(AppOpenID)) {
            appOpenPending_ = false;
            ads->show_app_open(AppOpenID);
            FullScreenShown();
        }
    }
    if (auto* app = world().find_service<engine::platform::Application>())
        if (const auto away = app->take_resumed(); away && *away >= AppOpenAwaySeconds) ShowAppOpen();
}

void AdManager::FollowFlow() {
    const std::string& scene = world().active_scene();
    if (scene == SceneNames::LevelSelection) {
        // Cleared only on entering from outside a trip. Later frames on the map find inFlow_
        // already set and keep the mark, so staying there does not earn a second ad.
        if (!inFlow_) flowAdShown_ = false;
        inFlow_ = true;
    } else if (scene != SceneNames::GamePlay) {
        // GamePlay is left out of this branch: arriving there keeps the trip as it is, and
        // EndAdFlow() is what closes it at that point.
        inFlow_ = false;
    }
}

void AdManager::FullScreenShown() {
    ResetTimer();
    if (inFlow_) flowAdShown_ = true;
}

void AdManager::VisitAd(const std::string& address) {
    // The callback holds a Ref instead of this, so it does nothing if the manager has been
    // destroyed by the time it runs.
    engine::Ref<AdManager> self(this);
    // When nothing can open the offer the ad makes way for the card that shows its address.
    OpenAddress(world(), address, [self] {
        if (AdManager* m = self.get())
            if (auto* ads = sdk(*m)) ads->close_showing();
    });
}

void AdManager::ShowAppOpenOnMainMenu() {
    // Only records the request; update() shows the ad when its conditions are met.
    appOpenPending_ = true;
    appOpenScene_ = world().active_scene();
}

void AdManager::SetStatus(const engine::Ref<engine::ui::Text>& line, std::string text) {
    // The status lines are optional, and an empty reference is skipped.
    if (auto* t = line.get()) t->text = std::move(text);
}

// The medium rectangle's set-up, kept ready for a scene that wants one; nothing in the game calls it.
void AdManager::InitializeMRecAds() {
    auto* ads = sdk(*this);
    if (!ads) return;
    using K = services::AdEventKind;
    constexpr auto F = services::AdFormat::MediumRectangle;
    ads->subscribe(F, K::Loaded,
                   bind(this, [](AdManager&, const services::AdEvent&) { Log::info("MRec ad loaded"); }));
    ads->subscribe(F, K::LoadFailed, bind(this, [](AdManager&, const services::AdEvent& e) {
                       Log::info("MRec ad failed to load with error code: " + code_name(e));
                   }));
    ads->subscribe(F, K::Clicked,
                   bind(this, [](AdManager&, const services::AdEvent&) { Log::info("MRec ad clicked"); }));
    ads->subscribe(F, K::RevenuePaid, bind(this, [](AdManager&, const services::AdEvent&) {
                       Log::info("MRec ad revenue paid");
                   }));
    ads->create_medium_rectangle(RecID, services::BannerPosition::BottomLeft);
}

void AdManager::ToggleMRecVisibility() {
    if (auto* ads = sdk(*this)) {
        // The flag still holds the state before the toggle here, so it selects the opposite call
        // and is flipped afterwards.
        if (isMRecShowing)
            ads->hide_medium_rectangle(RecID);
        else
            ads->show_medium_rectangle(RecID);
    }
    isMRecShowing = !isMRecShowing;
}

void AdManager::ResetTimer() {
    // Both fields change together: with AdTime left at or below zero, the next update() would
    // reopen the window at once.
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
    if (fullScreenHeld_) {
        Log::info("App-open ad held until the privacy choice is made");
        return;
    }
    // The pacing window is not consulted on this path, unlike the pending one in update(), but a
    // successful show still closes it.
    if (ads->showing()) return;  // never over another full-screen ad
    if (ads->is_app_open_ready(AppOpenID)) {
        // Drops a pending main-menu request as well, so that update() does not follow this ad with
        // another.
        appOpenPending_ = false;
        ads->show_app_open(AppOpenID);
        FullScreenShown();
    } else {
        // Nothing is remembered for later: the ad is fetched, and showing it takes another
        // request.
        ads->load_app_open(AppOpenID);
    }
}

void AdManager::LoadInterstitial() {
    Log::info("Loading...");
    SetStatus(InterText, "Inter is Loading");
    if (auto* ads = sdk(*this)) ads->load_interstitial(interstitialID);
}

void AdManager::ShowMainMenuInterstitial() {
    LoadInterstitial();
    // The priority flag affects only whether "Showing..." is logged. By default it is true and the
    // line is left out; disableAltAds turns it off and the line appears.
    if (disableAltAds) mainMenuAltPriorty = false;
    ShowPacedInterstitial(!mainMenuAltPriorty);
}

void AdManager::ShowGamePlayInterstitial() {
    // A refused show schedules nothing; a successful one asks for the next interstitial two
    // seconds later.
    if (ShowPacedInterstitial(false)) invoke("LoadInterstitial", 2.0f);
}

bool AdManager::ShowPacedInterstitial(bool log_showing) {
    auto* ads = sdk(*this);
    // The caller may run before this frame's update() has seen a scene change, so the trip is
    // brought up to date before flowAdShown_ is tested.
    FollowFlow();
    if (!ads || fullScreenHeld_ || !ads->is_interstitial_ready(interstitialID) || !CheckAdTime())
        return false;
    // Outside a trip flowAdShown_ is ignored, and only the pacing window limits how often ads
    // come.
    if (ads->showing() || (inFlow_ && flowAdShown_)) return false;
    if (log_showing) Log::info("Showing...");
    SetStatus(InterText, "Inter is Showing");
    ads->show_interstitial(interstitialID);
    FullScreenShown();
    return true;
}

void AdManager::LoadRewardedAd() {
    Log::info("Loading Rewarded Ad...");
    SetStatus(RewardedText, "Loading Rewarded Ad...");
    if (auto* ads = sdk(*this)) ads->load_rewarded(rewardedAdID);
}

void AdManager::ShowRewardedAd(std::function<void()> callback) {
    // Requested before the readiness test, so that a refused press still sets a load going for the
    // next try.
    LoadRewardedAd();
    GiveRewardAction = std::move(callback);
    if (!CanShowRewardedAd()) {
        // The player pressed a video button: say why nothing shows rather than leave the button dead.
        ShowRewardedNotice();
        return;
    }
    Log::info("Showing Rewarded Ad");
    SetStatus(RewardedText, "Showing Rewarded Ad...");
    // The service is not tested again because CanShowRewardedAd() is true only when it exists.
    sdk(*this)->show_rewarded(rewardedAdID);
}

std::string AdManager::RewardedWaitNotice() const {
    if (CanShowRewardedAd()) return {};
    // Rounds up and never reports less than 1, so the player is not told to come back too early:
    // 11.3 gives "12" and 0.2 gives "1".
    auto whole_seconds = [](float s) {
        return std::to_string(static_cast<int>(std::ceil(std::max(1.0f, s))));
    };
    const auto* app = world().find_service<engine::platform::Application>();
    // The causes are tested in order of what the player has to deal with first: no connection
    // hides the pacing wait, which in turn hides a pending retry. Without an Application service
    // this test is passed over.
    if (app && app->reachability() == engine::platform::Reachability::NotReachable)
        return "NO CONNECTION: VIDEOS NEED THE INTERNET";
    if (!CheckAdTime()) return "NEXT VIDEO IN " + whole_seconds(AdTime) + " S";
    // No video loaded: after a failure the retry comes when its back-off ends, and a load takes a moment.
    if (rewardedRetryLeft_ > 0.0f)
        return "NO VIDEO AVAILABLE, TRY AGAIN IN " + whole_seconds(rewardedRetryLeft_ + 1.0f) + " S";
    return "VIDEO LOADING, TRY AGAIN IN A FEW SECONDS";
}

void AdManager::ShowRewardedNotice() {
    const std::string why = RewardedWaitNotice();
    // Logged before the test below, so the reason is recorded even in a scene that has no notice
    // object.
    Log::info("Rewarded video not shown: " + why);
    if (!VideoNotice) return;
    SetStatus(VideoNoticeText, why);
    notice_.Show(*this, VideoNotice, NoticeSeconds);  // a second tap shows it for the full time again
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
        // Loaded additively, so the current scene stays in place beneath the wheel. A failed load
        // is caught and logged, and the game carries on without it.
        world().load_scene("LuckyWheel", engine::LoadMode::Additive, true);
    } catch (const std::exception& e) {
        // Ordinary level: the error level is kept for "reward Given" and "Not Connected to Internet".
        Log::info(std::string("Exception    ") + e.what());
    }
}

void AdManager::AltDoneReward() {
    // Notifies the same subscribers as a closing rewarded video, again from a copy and skipping
    // empty entries, but without requesting another video.
    auto subscribers = RewardedAdDoneEvent;
    for (auto& f : subscribers)
        if (f) f();
}

}  // namespace trackbed::game
