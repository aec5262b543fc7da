// The task counter of sand raised on the track bed, reported by IncreaseSand zones: each delivery adds
// 0.0067 to the task bar and the 151th completes the mission.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

class SandFillerScript : public engine::Component {
public:
    engine::Ref<engine::ui::Image> filler;  // the task bar; its start value is the scene's
    int fillingsand = 0;                    // deliveries counted so far
    static engine::Ref<SandFillerScript> Instance;  // the counter of the current scene, set when it starts

    static constexpr zones::CounterRule kRule{0.0067f, 151, "Level Complete"};

    void start() override;  // publishes itself and starts counting from 0
    void FillingSand();     // one delivery
};

}  // namespace trackbed::game
