// The career advance rule: finishing or skipping the highest unlocked level of a mode unlocks the next one.
#pragma once

namespace trackbed::game {

// For the mode in "TrainCurrentMode" (default 1): reads the unlocked count U and the level played C
// (mode 1: "T_Levels" default 1, "C_Level" default 0; mode 2: "TrainLockedLevel" default 1,
// "TrainCurrentLevel" default 1), logs "T : " + U + "C : " + C, and when C equals U and is below the mode's
// last level (20, 7) writes U's key = C + 1. Replaying an earlier level or finishing the last one changes
// nothing; the other mode's keys are never touched. Completion and skip both call this. A stored mode other
// than 1 or 2 (a damaged store) logs an error and counts as mode 1, as the mission scene plays it.
void ApplyCareerAdvance();

}  // namespace trackbed::game
