// One crate loading spot. While a crate (tagged "crate1", "crate2" or "crate3") stands in it, its bar
// rises by 0.005 per physics step (about 4 s from empty); a crate leaving takes 0.1 off. The crate whose
// step fills the bar is counted: the forks go down (slider 7 at -1), the crate is untagged, the bar
// empties, the crate manager counts it and the spot removes itself.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class CrateScript : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> filler;  // the spot's bar

    static constexpr float kStayStep = 0.005f;

    void on_trigger_stay(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;

  private:
    void Fun(engine::GameObject& crate);
    bool complete1 = false, complete2 = false, complete3 = false;
};

}  // namespace trackbed::game
