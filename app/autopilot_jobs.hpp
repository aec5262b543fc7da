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

// Plays the missions named `names` in `jobs` child processes and returns the outcomes in the list's
// order. The missions are handed out in the order of `weights` (the heaviest first; ties and missing
// weights in list order), each to the first process that is free, so that the longest ones do not start
// last; `play` gets the mission's place in the list. A child that dies without reporting a mission gives
// that mission a set-up error of 1 and a line saying so.
std::vector<LevelOutcome> play_in_processes(const std::vector<std::string>& names, int jobs,
                                            const std::function<LevelOutcome(std::size_t)>& play,
                                            const std::vector<float>& weights = {});

// The order play_in_processes hands the missions out in: by weight, heaviest first, ties (and places past
// the end of `weights`, weighing 0) in list order.
std::vector<std::size_t> hand_out_order(std::size_t count, const std::vector<float>& weights);

}  // namespace trackbed::app
