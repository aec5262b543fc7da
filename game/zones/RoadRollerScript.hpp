// The task counter of passes of the road roller over the bed, reported by DescreaseSand zones: each delivery
// adds 0.0069 to the task bar and the 146th completes the mission.
#pragma once

#include "game/zones/PlainCounter.hpp"

namespace trackbed::game {

class RoadRollerScript : public zones::PlainCounter<RoadRollerScript> {
  public:
    static constexpr zones::CounterRule kRule{0.0069f, 146, "Level Complete"};
};

}  // namespace trackbed::game
