// What the two load managers (crates, vehicles) share: the further parking spots they open one by one,
// the hint line, the loads counted so far, and the hint routine (the text for 2 game seconds, then
// blank; a later hint replaces an earlier one, whose clearing then blanks the later one).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game::zones {

class DeliveryManager : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> ParkingPositions;  // opened one by one
    engine::Ref<engine::ui::Text> objText;                          // the hint line

    int MaterialCount() const { return materialCount; }

  protected:
    // Counts one load and opens ParkingPositions slot count-1 when it is one of the first `slots`.
    int CountLoad(std::size_t slots);
    void Hint(std::string s) { start_routine(ShowTextRoutine(std::move(s))); }
    engine::Routine ShowTextRoutine(std::string s);

  private:
    int materialCount = 0;
};

}  // namespace trackbed::game::zones
