// `--autopilot all --jobs N`: the missions are independent (each is played in a fresh world), so they
// can be played side by side, one process per job. Processes rather than threads: the game keeps
// process-wide static state across scenes, which a second world in the same process would share.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trackbed::app {

// What playing one level gave, as the command line reports it.
struct LevelOutcome {
    int level = 0;
    int setup_error = 0;  // an exit code when the world could not be set up (already reported on stderr)
    bool played = false;  // false: the level has no plan
    bool completed = false;
    std::string line;     // the line printed for it
};

// Plays `levels` in `jobs` child processes (each takes every jobs-th level, in order) and returns the
// outcomes in the order of `levels`. A child that dies without reporting a level gives that level a
// set-up error of 1 and a line saying so.
std::vector<LevelOutcome> play_in_processes(const std::vector<int>& levels, int jobs,
                                            const std::function<LevelOutcome(int)>& play);

}  // namespace trackbed::app
