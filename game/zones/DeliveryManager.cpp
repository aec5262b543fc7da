/*
 * Counts loads for its derived managers, opening the next parking spot and showing a timed hint.
 */
#include "game/zones/DeliveryManager.hpp"

#include "game/mission/SceneSwitches.hpp"

namespace trackbed::game::zones {

int DeliveryManager::CountLoad(std::size_t slots) {
    ++materialCount;
    const auto slot = static_cast<std::size_t>(materialCount - 1);
    // Load 1 opens slot 0; a count beyond `slots` or the list still counts but opens nothing.
    if (slot < slots && slot < ParkingPositions.size()) SetShown(ParkingPositions[slot], true);
    return materialCount;
}

engine::Routine DeliveryManager::ShowTextRoutine(std::string s) {
    if (engine::ui::Text* t = objText.get()) t->text = s;
    co_await engine::wait_seconds(2.0);
    // Fetched again because the text object may have gone during the wait.
    if (engine::ui::Text* t = objText.get()) t->text.clear();
}

}  // namespace trackbed::game::zones
