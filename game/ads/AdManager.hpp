// The game's one gateway to the ad-mediation SDK: a persistent component of the start-up scene, reached
// through its static Instance. Callers outside the start-up scene check Instance first and skip the ad
// without it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/TimedNotice.hpp"

namespace trackbed::game {

class AdManager : public engine::Component {
  public:
    // The live ad manager: set when the object is created, empty once it is destroyed.
    static engine::Ref<AdManager> Instance;
    // Raised whenever a rewarded video closes, before the next one is requested. No subscriber in the game.
    static std::vector<std::function<void()>> RewardedAdDoneEvent;

    // Configuration; empty identifiers are taken from the platform settings when the object is created.
    std::string SdkID;  // secret: handed to the SDK only, never logged or shown
    std::string interstitialID;
    std::string AppOpenID;
    std::string rewardedAdID;
    std::string bannerAdID;
    std::string RecID;

    float AdTime = 30.0f;  // game seconds until the pacing window opens
    bool ItsShowTime = true;
    float InternalAdTime = 0.0f;                 // the pacing interval, copied from AdTime at start
    engine::Ref<engine::ui::Text> InterText;     // status line of interstitials and the SDK's start-up
    engine::Ref<engine::ui::Text> RewardedText;  // status line of rewarded videos
    engine::Ref<engine::ui::Image> NoInterNet;   // kept for the scene; nothing uses it
    bool disableAltAds = false;
    bool showAltBanner = true;
    bool mainMenuAltPriorty = true;
    bool gamePlayMainPriorty = true;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // The reward of the latest ShowRewardedAd request.
    std::function<void()> GiveRewardAction;

    // The notice a video button answers with when no video can show now (why, and when to try again),
    // up for NoticeSeconds of real time; optional.
    engine::Ref<engine::GameObject> VideoNotice;
    engine::Ref<engine::ui::Text> VideoNoticeText;
    float NoticeSeconds = 2.5f;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();
    void ShowAppOpen();
    void LoadInterstitial();
    void ShowMainMenuInterstitial();
    void ShowGamePlayInterstitial();
    void LoadRewardedAd();
    // Keeps the callback (replacing any earlier one) and shows a rewarded video when one is ready and the
    // pacing window is open; the callback runs once per reward event of the SDK.
    void ShowRewardedAd(std::function<void()> callback);
    // ShowRewardedAd would show a video now: one is loaded and the pacing window is open.
    bool CanShowRewardedAd() const;
    // Why no video can show now and when to try again, for the player ("NEXT VIDEO IN 12 S"); empty when
    // one can.
    std::string RewardedWaitNotice() const;
    // Shows VideoNotice with RewardedWaitNotice() for NoticeSeconds of real time.
    void ShowRewardedNotice();
    // While held (the privacy policy not accepted yet, in this run or an earlier one) no interstitial or
    // app-open ad shows; loads go on as before.
    void HoldFullScreenAds(bool hold) { fullScreenHeld_ = hold; }
    bool FullScreenAdsHeld() const { return fullScreenHeld_; }
    // A later launch's app-open ad: shown once the main menu is up, the privacy choice made and the ad
    // loaded (the start-up scene is gone long before its own app-open moment). Forgotten when the player
    // leaves the main menu first.
    void ShowAppOpenOnMainMenu();
    // Seconds away after which a player coming back to the game is welcomed with an app-open ad.
    float AppOpenAwaySeconds = 60.0f;
    // Choosing a mode and a level and starting it is one trip through the level selection, with at most
    // one full-screen ad in it however long the player stays on the map; the trip ends when the mission
    // starts (or the player goes elsewhere).
    void EndAdFlow() { inFlow_ = false; }
    bool IsrewardReady() const { return true; }
    void ShowMRec() {}
    void HideMRec() {}
    void ShowAdWithGame();

  private:
    void OnSdkInitialised();
    // The medium rectangle: its events and its creation at bottom left. Nothing in the game starts it.
    void InitializeMRecAds();
    void ToggleMRecVisibility();
    void SetStatus(const engine::Ref<engine::ui::Text>& line, std::string text);
    void ResetTimer();
    bool CheckAdTime() const { return ItsShowTime; }
    void AltDoneReward();

    // Shows the interstitial and closes the pacing window; false when none may show now.
    bool ShowPacedInterstitial(bool log_showing);
    // Every full-screen show goes through here: it closes the pacing window and counts for the trip.
    void FullScreenShown();
    // The trip through the level selection begins when it opens and ends anywhere but there and the
    // mission.
    void FollowFlow();
    // Opens the address of an ad the player visited (or shows it when nothing can open it).
    void VisitAd(const std::string& address);

    bool fullScreenHeld_ = false;
    bool inFlow_ = false;
    bool flowAdShown_ = false;
    bool appOpenPending_ = false;
    std::string appOpenScene_;        // the scene the pending app-open ad was asked in
    float rewardedRetryLeft_ = 0.0f;  // game seconds until the pending rewarded retry; 0 when none
    TimedNotice notice_;
};

}  // namespace trackbed::game
