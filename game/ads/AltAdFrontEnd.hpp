// A second ad front-end kept for scenes that hold it: its requests do nothing and its event handlers only
// write one log line each.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace trackbed::game {

class AltAdFrontEnd : public engine::Component {
  public:
    // Write-only: stores the message.
    static void OutputMessage(std::string message) { outputMessage = std::move(message); }
    static const std::string& StoredMessage() { return outputMessage; }

    void CreateAndLoadRewardedAd() {}
    void ShowInterstitial() {}
    void ShowRewardedAd() {}

    void HandleAdLoaded();
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdClosed();
    void HandleAdFailedToLoad() {}
    void HandleInterstitialFailedToLoad() {}
    void HandleRewardedAdFailedToLoad() {}
    void HandleRewardedAdFailedToShow() {}
    void HandleUserEarnedReward() {}

    static void ResetMessage() { outputMessage.clear(); }

  private:
    void RequestBanner() {}
    void RequestInterstitial() {}
    static std::string outputMessage;
};

}  // namespace trackbed::game
