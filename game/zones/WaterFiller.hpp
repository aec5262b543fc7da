// The task counter of water poured on the bed, reported by WaterCollision zones: each delivery adds
// 0.0069 to the task bar and the 146th completes the mission.
#pragma once

#include "game/zones/PlainCounter.hpp"

namespace trackbed::game {

class WaterFiller : public zones::PlainCounter<WaterFiller> {
  public:
    static constexpr zones::CounterRule kRule{0.0069f, 146, "Level Complete"};
};

}  // namespace trackbed::game
