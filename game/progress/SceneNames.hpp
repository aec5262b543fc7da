// The names of the scenes the game loads, so that no component spells one itself.
#pragma once

#include <string_view>

namespace trackbed::game::SceneNames {

inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view GamePlay = "GamePlay";
inline constexpr std::string_view FreeMode = "FreeMode";
inline constexpr std::string_view LuckyWheel = "LuckyWheel";
inline constexpr std::string_view Garage = "Garage";
inline constexpr std::string_view Store = "Store";

}  // namespace trackbed::game::SceneNames
