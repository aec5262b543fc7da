// The one numbering of the 27 career missions of both modes, which indexes the time limits and the mission
// content of the mission scene.
#pragma once

namespace trackbed::game {

inline constexpr int Mode1LevelCount = 20;
inline constexpr int Mode2LevelCount = 7;
inline constexpr int MissionCount = Mode1LevelCount + Mode2LevelCount;

// Mode 1 level n -> n - 1 (0..19); mode 2 level n -> n + 19 (20..26). Levels are not range-checked here:
// a stored level outside its mode gives an index outside 0..MissionCount-1, which callers must check before
// indexing. An unsupported mode gives -1.
constexpr int MissionIndex(int mode, int level) {
    if (mode == 1) return level - 1;
    if (mode == 2) return level + Mode1LevelCount - 1;
    return -1;
}

// True when index addresses one of the missions.
constexpr bool IsMissionIndex(int index) {
    return index >= 0 && index < MissionCount;
}

}  // namespace trackbed::game
