// The menu music object ("MAINMEUSOUND"): the first one created lives for the whole run; the copies in
// scenes loaded later remove themselves as they are created.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

namespace progress {
void register_types();
}

class musicScript : public engine::Component {
  public:
    // The surviving music component, or nullptr before the first one is created.
    static musicScript* Instance() { return instance.get(); }

    void awake() override;
    void on_destroy() override;

  private:
    friend void progress::register_types();  // resets the statics for a fresh run
    static engine::Ref<musicScript> instance;
};

}  // namespace trackbed::game
