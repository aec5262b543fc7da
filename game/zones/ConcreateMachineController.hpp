// The task counter of the cement poured on the track bed (reported by IncreaseCement zones): each
// delivery adds 0.0067 to the task bar and the 151st completes the mission. The concrete machine's
// load (`mesh`) shrinks as the bar fills: its height is 1 - the bar's fill before the delivery.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

class ConcreateMachineController : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> filler;  // the task bar
    engine::Ref<engine::GameObject> mesh;   // the machine's load; its local y scale follows the bar
    int fillingsand = 0;                    // deliveries counted so far
    static engine::Ref<ConcreateMachineController> Instance;

    static constexpr zones::CounterRule kRule{0.0067f, 151, "Level Complete"};

    void start() override;
    void FillingSand();
};

}  // namespace trackbed::game
