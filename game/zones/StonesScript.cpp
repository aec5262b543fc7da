#include "game/zones/StonesScript.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/zones/DiggerFiller.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game {

void StonesScript::start() {
    stonesAmount = 0;
}

void StonesScript::on_collision_enter(const engine::physics::Collision& collision) {
    if (!collision.game_object || !collision.game_object->compare_tag(kTag)) return;
    // The stone keeps its tag: each bounce on the bed is one more load of stones arriving.
    zones::CountDelivery(stonesAmount, filler, {kStep, kCompleting, nullptr});
}

void StonesScript::on_trigger_enter(engine::physics::Collider& other) {
    if (!zones::Tagged(other, kTag)) return;
    DiggerFiller* counter = DiggerFiller::Instance.get();
    if (!counter) {
        // The scene check refuses such content at load; this only guards a counter destroyed since.
        engine::Log::error("StonesScript " + game_object().path() + ": no DiggerFiller to count the stone");
        return;
    }
    other.game_object().set_tag("Untagged");
    counter->FillingSand();
}

}  // namespace trackbed::game
