/*
 * Counts cement deliveries for the scene through `Instance` and shrinks the machine's load as the
 * task bar fills.
 */
#include "game/zones/ConcreateMachineController.hpp"

namespace trackbed::game {

engine::Ref<ConcreateMachineController> ConcreateMachineController::Instance;

void ConcreateMachineController::start() {
    Instance = this;
    fillingsand = 0;
}

void ConcreateMachineController::FillingSand() {
    if (auto* m = mesh.get()) {
        // Read before the bar moves, so the load lags one delivery: the 151st finds the bar
        // clamped at 1 (150 * 0.0067 = 1.005) and flattens the load.
        const float fill = filler ? filler->fill_amount() : 0.0f;
        const engine::Vec3 s = m->transform().local_scale();
        m->transform().set_local_scale({s.x, 1.0f - fill, s.z});
    }
    zones::CountDelivery(fillingsand, filler, kRule);
}

}  // namespace trackbed::game
