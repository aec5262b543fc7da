// The task counter of the track slabs laid on the bed (reported by ManageTracks zones): each slab adds
// 0.016 to the task bar and the 62nd completes the mission (the bar then shows 0.992). Each slab also
// flashes `animationObject` on for 0.6 game seconds.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

class SlabeManger : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> filler;  // the task bar
    int fillingsand = 0;                    // slabs counted so far
    static engine::Ref<SlabeManger> Instance;
    engine::Ref<engine::GameObject> animationObject;  // switched on at each slab, off 0.6 s later
    engine::Ref<engine::GameObject> upperObject;      // kept for the scene; nothing reads it

    static constexpr zones::CounterRule kRule{0.016f, 62, "Level Complete"};
    static constexpr float kFlashSeconds = 0.6f;

    void start() override;
    void FillingSand();
    void offIt();  // timed call: animationObject off
};

}  // namespace trackbed::game
