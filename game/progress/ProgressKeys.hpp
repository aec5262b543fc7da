// The names of every key the game keeps in the preference store, so that no component spells one itself.
// Types and defaults differ per reader and are stated where each key is read.
#pragma once

#include <string>
#include <string_view>

namespace trackbed::game::ProgressKeys {

inline constexpr std::string_view Cash = "Cash";                            // int, the player's money
inline constexpr std::string_view TrainCurrentMode = "TrainCurrentMode";    // int, career mode 1 or 2
inline constexpr std::string_view C_Level = "C_Level";                      // int, mode-1 level to play
inline constexpr std::string_view T_Levels = "T_Levels";                    // int, unlocked mode-1 levels
inline constexpr std::string_view TrainCurrentLevel = "TrainCurrentLevel";  // int, mode-2 level to play
inline constexpr std::string_view TrainLockedLevel =
    "TrainLockedLevel";  // int, highest unlocked mode-2 level
inline constexpr std::string_view BackFromGamePlay =
    "BackFromGamePlay";  // int, 1 on the way back from a mission
inline constexpr std::string_view SelectedVehicle = "SelectedVehicle";  // int, free-roam vehicle 0..5
// int: the choice a test drive displaced while its vehicle is stored as the choice; -1 (or none) when no
// test drive is on its way to free roam
inline constexpr std::string_view TestDriveReplaced = "TestDriveReplaced";
inline constexpr std::string_view Sound = "sound";        // float, master volume 0..1
inline constexpr std::string_view Music = "Music";        // int, 1 music on, 0 off
inline constexpr std::string_view Controls = "Controls";  // int, control scheme 0..3
inline constexpr std::string_view GraphicsQuality =
    "GraphicsQuality";                                 // int, 0 low, 1 medium, 2 high; none: engine default
inline constexpr std::string_view KeyPrefix = "Key.";  // string, "Key." + action: a remapped key's name
inline constexpr std::string_view FirstStart = "g";    // int, 1 once the main menu has run
inline constexpr std::string_view AlreadyRated = "AlreadyRated";  // int, 1 once the rate link was used
inline constexpr std::string_view RewardedAdMarker = "a";         // string, legacy ad diagnostic
// "ControlsCard." + a vehicle kind ("ControlsCard.crane"), int, 1 once that kind's controls card was shown.
inline constexpr std::string_view ControlsCardPrefix = "ControlsCard.";

// "Vehicle" + n + "Status" (n in plain decimal: "Vehicle0Status"), int, 1 when garage vehicle n is owned.
inline std::string VehicleStatusKey(int n) {
    return "Vehicle" + std::to_string(n) + "Status";
}

// "GetWatchVideo" + n (n in plain decimal), int, videos watched towards store offer n.
inline std::string WatchVideoKey(int n) {
    return "GetWatchVideo" + std::to_string(n);
}

}  // namespace trackbed::game::ProgressKeys
