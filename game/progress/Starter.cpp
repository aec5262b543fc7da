// Starter: schedules the start-up ad moments on game time.
#include "game/progress/Starter.hpp"

#include "game/ads/AdManager.hpp"
#include "game/ads/RemoteCinfigManager.hpp"

namespace trackbed::game {

void Starter::start() {
    invoke("LoadScene", 1.0f);
    invoke("ShowMainMenuBanner", 5.0f);
    invoke("ShowAppOpenAdd", 8.0f);
}

void Starter::ShowMainMenuBanner() {
    if (AdManager* ads = AdManager::Instance.get()) ads->ShowBanner();
}

void Starter::ShowAppOpenAdd() {
    if (!RemoteCinfigManager::Instance().showAppOpenAd) return;
    if (AdManager* ads = AdManager::Instance.get()) ads->ShowAppOpen();
}

}  // namespace trackbed::game
