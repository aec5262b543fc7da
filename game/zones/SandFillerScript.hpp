// The task counter of sand raised on the track bed, reported by IncreaseSand zones: each delivery adds
// 0.0067 to the task bar and the 151th completes the mission.
#pragma once

#include "game/zones/PlainCounter.hpp"

namespace trackbed::game {

class SandFillerScript : public zones::PlainCounter<SandFillerScript> {
  public:
    static constexpr zones::CounterRule kRule{0.0067f, 151, "Level Complete"};
};

}  // namespace trackbed::game
