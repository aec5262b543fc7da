// The works train's stop. Its bar rises by 0.1 per game second while a body tagged "park" (the train)
// stands in it and falls at that rate otherwise; a full bar completes the mission once, after which the
// bar rests at 0 and the stop no longer fills.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class TrainTrigger : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> filler;  // the stop's bar

    static constexpr float kRate = 0.1f;  // bar units per game second

    void update() override;
    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

    bool Parked() const { return ispark; }

  private:
    bool ispark = false;
};

}  // namespace trackbed::game
