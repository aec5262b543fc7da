// The switches and numbers that decide which ad moments are active. No remote values are fetched: every
// field keeps its built-in default. A process-wide singleton created on first use.
#pragma once

namespace trackbed::game {

class RemoteCinfigManager {
public:
    static RemoteCinfigManager& Instance();
    // Back to the built-in defaults (a fresh run in the same process).
    static void Reset();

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
    int menuBannerPosition = 0;
    int gpBannerPosition = 0;
};

}  // namespace trackbed::game
