// `--autopilot all --jobs N`: the missions are independent (each is played in a fresh world), so they
// can be played side by side, one process per job. Processes rather than threads: the game keeps
// process-wide static state across scenes, which a second world in the same process would share.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trackbed::app {

// What playing one mission gave, as the command line reports it.
struct LevelOutcome {
    int index = 0;        // the mission's place in the list played
    int setup_error = 0;  // an exit code when the world could not be set up (already reported on stderr)
    bool played = false;  // false: the level has no plan
    bool completed = false;
    std::string line;  // the line printed for it
};

// Plays the missions named `names` in `jobs` child processes (each takes every jobs-th one, in order;
// `play` gets its place in the list) and returns the outcomes in the list's order. A child that dies
// without reporting a mission gives that mission a set-up error of 1 and a line saying so.
std::vector<LevelOutcome> play_in_processes(const std::vector<std::string>& names, int jobs,
                                            const std::function<LevelOutcome(std::size_t)>& play);

}  // namespace trackbed::app
