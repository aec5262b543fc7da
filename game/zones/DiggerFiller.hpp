// The stones counter: each stone that reaches its basket (a StonesScript trigger) moves the task bar by
// 0.04, and the 25th completes the mission, without the "Level Complete" line the other counters write.
// The counter of the current scene is reached through `Instance`, set when it starts.
#pragma once

#include "game/zones/PlainCounter.hpp"

namespace trackbed::game {

class DiggerFiller : public zones::PlainCounter<DiggerFiller> {
  public:
    static constexpr zones::CounterRule kRule{0.04f, 25, nullptr};
};

}  // namespace trackbed::game
