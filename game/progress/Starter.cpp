// Starter: schedules the start-up ad moments on game time.
#include "game/progress/Starter.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/RemoteCinfigManager.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

void Starter::start() {
    // Read now: the main menu marks the first start as done a second later, before the app-open moment.
    firstLaunch_ = world().prefs().get_int(ProgressKeys::FirstStart, 0) == 0;
    invoke("LoadScene", 1.0f);
    invoke("ShowMainMenuBanner", 5.0f);
    invoke("ShowAppOpenAdd", 8.0f);
    // The start-up scene leaves for the menu long before its own app-open moment: a returning player
    // is welcomed once the main menu is up instead.
    if (!firstLaunch_ && RemoteCinfigManager::Instance().showAppOpenAd)
        if (AdManager* ads = AdManager::Instance.get()) ads->ShowAppOpenOnMainMenu();
}

void Starter::ShowMainMenuBanner() {
    if (AdManager* ads = AdManager::Instance.get()) ads->ShowBanner();
}

void Starter::ShowAppOpenAdd() {
    if (!RemoteCinfigManager::Instance().showAppOpenAd) return;
    if (firstLaunch_) {
        engine::Log::info("App-open ad skipped on a first launch");
        return;
    }
    if (AdManager* ads = AdManager::Instance.get()) ads->ShowAppOpen();
}

}  // namespace trackbed::game
