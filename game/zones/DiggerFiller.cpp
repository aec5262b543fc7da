#include "game/zones/DiggerFiller.hpp"

#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

engine::Ref<DiggerFiller> DiggerFiller::Instance;

void DiggerFiller::start() {
    Instance = this;
    fillingsand = 0;
}

void DiggerFiller::FillingSand() {
    // The stones counter completes without the "Level Complete" line the other counters write.
    zones::CountDelivery(fillingsand, filler, {kStep, kCompleting, nullptr});
}

}  // namespace trackbed::game
