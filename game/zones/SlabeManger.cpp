#include "game/zones/SlabeManger.hpp"

namespace trackbed::game {

engine::Ref<SlabeManger> SlabeManger::Instance;

void SlabeManger::start() {
    Instance = this;
    fillingsand = 0;
}

void SlabeManger::FillingSand() {
    if (auto* a = animationObject.get()) a->set_active(true);
    // Each slab schedules its own switch-off: the first one's ends the flash of a second slab too.
    invoke("offIt", kFlashSeconds);
    zones::CountDelivery(fillingsand, filler, kRule);
}

void SlabeManger::offIt() {
    if (auto* a = animationObject.get()) a->set_active(false);
}

}  // namespace trackbed::game
