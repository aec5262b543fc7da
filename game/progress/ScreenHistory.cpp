/*
 * One process-wide list of screen names backs all the functions; going back only loads a scene,
 * and the list is shortened when that screen reports its arrival.
 */
#include "game/progress/ScreenHistory.hpp"

#include <algorithm>

namespace trackbed::game::ScreenHistory {
namespace {
std::vector<std::string> screens;
}  // namespace

void Arrived(std::string_view scene) {
    const auto at = std::find(screens.begin(), screens.end(), scene);
    if (at != screens.end()) {
        // With MainMenu, Garage, Store listed, arriving at Garage leaves MainMenu, Garage.
        screens.erase(at + 1, screens.end());
        return;
    }
    screens.emplace_back(scene);
}

std::string Previous(std::string_view current, std::string_view fallback) {
    const auto at = std::find(screens.begin(), screens.end(), current);
    // The first screen has no predecessor to step back to.
    if (at == screens.end() || at == screens.begin()) return std::string(fallback);
    return *(at - 1);
}

void GoBack(engine::World& world, std::string_view fallback) {
    world.load_scene(Previous(world.active_scene(), fallback));
}

const std::vector<std::string>& Screens() {
    return screens;
}

void Reset() {
    screens.clear();
}

}  // namespace trackbed::game::ScreenHistory
