// The switches and numbers that decide which ad moments are active, and the names of the remote keys that
// could override them (each name is its own field's name). No remote values are fetched: every field keeps
// its built-in default. A process-wide singleton created on first use; the two cross-promotion addresses
// come from the settings of the world running at that moment.
#pragma once

#include <string>

namespace trackbed::game {

class RemoteCinfigManager {
  public:
    static RemoteCinfigManager& Instance();
    // Back to the built-in defaults (a fresh run in the same process).
    static void Reset();

    // Remote-key names of the switches below, in their order.
    const std::string _appOpenAdString = "_appOpenAdString";
    const std::string _missionFailedAdString = "_missionFailedAdString";
    const std::string _misionCompleteAdString = "_misionCompleteAdString";
    const std::string _gpPauseAdString = "_gpPauseAdString";
    const std::string _settingAdString = "_settingAdString";
    const std::string _exitDialogAdString = "_exitDialogAdString";
    const std::string _modeSelectionString = "_modeSelectionString";
    const std::string _gamePlayAdTimeString = "_gamePlayAdTimeString";
    const std::string _playerHealthString = "_playerHealthString";
    const std::string _radioString = "_radioString";
    const std::string _enableCutSceneString = "_enableCutSceneString";
    const std::string _bigBannerAdString = "_bigBannerAdString";
    const std::string _gpShopString = "_gpShopString";
    const std::string _dayAndNightString = "_dayAndNightString";
    const std::string _crossPromotionLapscape = "_crossPromotionLapscape";
    const std::string _crossPromotionPortrait = "_crossPromotionPortrait";
    const std::string _gpBannerString = "_gpBannerString";
    const std::string _mmBannerString = "_mmBannerString";
    const std::string _skipCutSceneAdString = "_skipCutSceneAdString";
    const std::string _showMiniGameString = "_showMiniGameString";

    bool showAppOpenAd = true;
    bool showMissionFailedAd = true;
    bool showMissionCompleteAd = true;
    bool showPausedAd = true;
    bool showSettingsAd = false;
    bool showExitAd = false;
    bool showModeSelection = true;
    int gameplayAdTime = 90;  // seconds
    float playerHealth = 100.0f;
    bool enableradio = true;
    bool enableCutScene = true;
    bool showBigBanner = true;
    bool showGpShop = true;
    bool enableDayAndNightDialog = true;
    bool showCPLandscape = true;
    bool showCPPortrait = true;
    bool showGPBanner = true;
    bool showMenuBanner = true;
    bool showSkipCutSceneAd = false;
    bool showMiniGame = false;

    // Remote-key names of identifiers and positions.
    const std::string _altGameID = "_altGameID";
    const std::string _altAdInterID = "_altAdInterID";
    const std::string _altAdRewardID = "_altAdRewardID";
    const std::string _bannerIDGamePlay = "_bannerIDGamePlay";
    const std::string _bannerIDMainMenu = "_bannerIDMainMenu";
    const std::string _bigBannerID = "_bigBannerID";
    const std::string _interstitialAdID = "_interstitialAdID";
    const std::string _rewardedAdID = "_rewardedAdID";
    const std::string _appOpenID = "_appOpenID";
    const std::string _menuBannerPositionString = "_menuBannerPositionString";
    const std::string _gpBannerPositionString = "_gpBannerPositionString";
    int menuBannerPosition = 0;
    int gpBannerPosition = 0;

    const std::string _cpLandscapeString = "_cpLandscapeString";
    const std::string _cpNativeAdsString = "_cpNativeAdsString";
    // The cross-promotion documents ("MoreAppsRectangle.json", "MoreAppsNative.json"); nothing reads them.
    std::string cpLandScapeLink;
    std::string cpNativeLink;
};

}  // namespace trackbed::game
