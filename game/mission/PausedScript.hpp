// A row of three tick marks that shows the stored control scheme when it starts; the tick index is the
// stored "Controls" value (0 none chosen, 1 buttons, 2 steering wheel; tilt leaves the row as it is).
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class PausedScript : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> Ticks;  // indexed 0, 1, 2

    void start() override;
    // Hides every tick, then shows Ticks[no]. A number with no tick changes nothing and logs an error.
    void ActiveTick(int no);
};

}  // namespace trackbed::game
