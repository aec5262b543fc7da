/*
 * Restarts the count at zero in start() and passes each delivery to CountDelivery with the bar and
 * kRule.
 */
#include "game/zones/WaterFiller.hpp"

namespace trackbed::game {

engine::Ref<WaterFiller> WaterFiller::Instance;

void WaterFiller::start() {
    Instance = this;
    fillingsand = 0;
}

void WaterFiller::FillingSand() { zones::CountDelivery(fillingsand, filler, kRule); }

}  // namespace trackbed::game
