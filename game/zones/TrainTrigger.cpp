/*
 * Turns the train's presence into a bar level: the trigger callbacks set and clear ispark,
 * update() moves the bar by it each frame, and the stay callback checks for a full bar.
 */
#include "game/zones/TrainTrigger.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

void TrainTrigger::update() {
    const float dt = world().time().delta_time;
    zones::AddToBar(filler, ispark ? kRate * dt : -kRate * dt);
}

void TrainTrigger::on_trigger_stay(engine::physics::Collider& other) {
    engine::Log::info("Trigger object hova ha " + other.game_object().name());
    if (!zones::Tagged(other, "park")) return;
    // Stays set between physics steps, so update() keeps filling until the exit callback clears
    // it.
    ispark = true;
    // The enabled() test keeps a later stay from completing the mission again.
    if (zones::BarValue(filler) != 1.0f || !enabled()) return;
    // Finished: the bar no longer moves, and rests empty.
    set_enabled(false);
    if (engine::ui::Image* bar = filler.get()) bar->set_fill_amount(0.0f);
    zones::CompleteMission("TrainTrigger");
}

void TrainTrigger::on_trigger_exit(engine::physics::Collider& other) {
    if (zones::Tagged(other, "park")) ispark = false;
}

}  // namespace trackbed::game
