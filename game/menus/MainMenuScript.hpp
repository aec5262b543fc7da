// The main menu: cash, the privacy dialog on the very first launch, the menu music, the menu banner and
// a paced interstitial, and the buttons Play, Like, More apps, privacy policy, Exit and cash for a video.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class MainMenuScript : public engine::Component {
  public:
    static constexpr int VideoCashReward = 500;

    engine::Ref<engine::GameObject> ExitDialouge;
    engine::Ref<engine::GameObject> RateDialouge;  // no operation shows it
    engine::Ref<engine::GameObject> CrossPromo;    // no operation shows it
    engine::Ref<engine::GameObject> promoCross;    // shown by InvokePeomoCross
    engine::Ref<engine::GameObject> loading;       // shown while LevelSelection loads
    engine::Ref<engine::GameObject> privacyDial;   // shown on the first launch
    static engine::Ref<MainMenuScript> instance;   // the menu, published when it starts
    engine::Ref<engine::ui::Text> cashText;

    void start() override;
    void update() override;

    void PlayClicked();
    void LikeClicked();
    void MoreAppsClicked();
    void privacyLink();
    void PrivacyAccepted();  // the first run's privacy dialog closes and full-screen ads may show
    void ShowExitdialouge();
    void ConfirmExit();
    void AddCashOnRewardedVideo();
    void ShowRewardedVideo() {}
    // Asks for a rewarded video whose reward is AddCashOnRewardedVideo (the cash-for-video button).
    void WatchVideoForCash();
    void InvokePeomoCross();

  private:
    void ShowCash(int cash);
};

}  // namespace trackbed::game
