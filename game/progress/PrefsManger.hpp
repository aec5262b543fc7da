// Static accessors for the four stored keys that carry the career choice between scenes. Holds no state:
// every call reads or writes the world's preference store at once.
#pragma once

#include <string_view>

#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

class PrefsManger {
  public:
    PrefsManger() = delete;

    static void SetCurrentLevel(int value);  // "TrainCurrentLevel", the mode-2 level to play
    static int GetCurrentLevel();            // default 1
    static void SetLockedLevel(int value);   // "TrainLockedLevel", the highest unlocked mode-2 level
    static int GetLockedLevel();             // default 1
    static void SetLevelMode(int value);     // "TrainCurrentMode", 1 or 2
    static int GetLevelMode();               // default 1
    static void SetFromGamePlay(int value);  // "BackFromGamePlay", 1 on the way back from a mission
    static int GetFromGamePlay();            // default 0

  private:
    static constexpr std::string_view CurrentLevel = ProgressKeys::TrainCurrentLevel;
    static constexpr std::string_view LockedLevel = ProgressKeys::TrainLockedLevel;
    static constexpr std::string_view LevelMode = ProgressKeys::TrainCurrentMode;
    static constexpr std::string_view BackFromGamePlay = ProgressKeys::BackFromGamePlay;
};

}  // namespace trackbed::game
