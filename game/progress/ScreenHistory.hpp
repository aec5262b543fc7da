// The way back through the menu screens: BACK and Escape return to the screen the player came from,
// however they got there (the garage from the main menu or from the level selection, the store from the
// garage or from the main menu), not to one fixed screen per button. Each menu screen reports its arrival;
// arriving at a screen already on the way back cuts the way there, so going round in circles (garage,
// store, garage) never makes BACK replay the circle, and the history holds each screen at most once.
// Missions and free roam are not screens of the history: coming back from them continues it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"

namespace trackbed::game::ScreenHistory {

// The menu screen `scene` is showing now.
void Arrived(std::string_view scene);
// The screen before `current` on the way back, or `fallback` when the player came from no other screen
// (a fresh start on that screen).
std::string Previous(std::string_view current, std::string_view fallback);
// Loads Previous(the active scene, fallback).
void GoBack(engine::World& world, std::string_view fallback);
// The way back as it stands, oldest screen first (tests).
const std::vector<std::string>& Screens();
void Reset();

}  // namespace trackbed::game::ScreenHistory
