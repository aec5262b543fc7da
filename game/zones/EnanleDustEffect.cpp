/*
 * Settles on one dust object at start, which marker bodies entering the zone then show or hide.
 */
#include "game/zones/EnanleDustEffect.hpp"

#include "engine/physics/collider.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

void EnanleDustEffect::start() {
    // Resolved once, so assigning objectEnable after this has no effect.
    target_ =
        objectEnable ? objectEnable : (game_object().child_count() > 0 ? game_object().child(0) : nullptr);
}

void EnanleDustEffect::on_trigger_enter(engine::physics::Collider& other) {
    if (zones::Tagged(other, "StratEffect")) SetShown(target_, true);
    if (zones::Tagged(other, "EndEffect")) SetShown(target_, false);
}

}  // namespace trackbed::game
