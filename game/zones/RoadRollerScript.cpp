/*
 * Start publishes this counter as Instance with a zero count; FillingSand applies kRule to each
 * delivery.
 */
#include "game/zones/RoadRollerScript.hpp"

namespace trackbed::game {

engine::Ref<RoadRollerScript> RoadRollerScript::Instance;

void RoadRollerScript::start() {
    Instance = this;
    fillingsand = 0;
}

void RoadRollerScript::FillingSand() { zones::CountDelivery(fillingsand, filler, kRule); }

}  // namespace trackbed::game
