/*
 * Start makes this the counter that Instance leads to, from zero; FillingSand counts by kRule.
 */
#include "game/zones/SandFillerScript.hpp"

namespace trackbed::game {

engine::Ref<SandFillerScript> SandFillerScript::Instance;

void SandFillerScript::start() {
    Instance = this;
    fillingsand = 0;
}

void SandFillerScript::FillingSand() { zones::CountDelivery(fillingsand, filler, kRule); }

}  // namespace trackbed::game
