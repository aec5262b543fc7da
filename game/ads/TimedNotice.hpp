// A notice object shown for a few real seconds by a component (the "no video yet" and "no connection"
// notices): showing it again while it is up restarts its time, and it runs in real time so that it also
// goes away over a frozen scene. Its routine belongs to the owner and stops with it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace trackbed::game {

class TimedNotice {
  public:
    // Shows `notice` on behalf of `owner` for `seconds` of real time.
    void Show(engine::Component& owner, engine::Ref<engine::GameObject> notice, float seconds);
    // Hides it now (the owner is going away or being switched off).
    void Hide();
    bool Up() const { return up_; }

  private:
    engine::Routine Run(float seconds);

    engine::Component* owner_ = nullptr;  // only while up; the routine dies with the owner
    engine::Ref<engine::GameObject> notice_;
    engine::RoutineId routine_ = 0;
    bool up_ = false;
};

}  // namespace trackbed::game
