/*
 * Holds the bar and mission steps that the zones and counters share. CountDelivery leads from a
 * delivery through the bar to the mission controller, while spots use AddToBar and TakeLoad.
 */
#include "game/zones/FillCounter.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/mission/GamePlayScript.hpp"

namespace trackbed::game::zones {

bool Tagged(const engine::physics::Collider& other, const char* tag) {
    return other.game_object().compare_tag(tag);
}

float BarValue(const engine::Ref<engine::ui::Image>& bar) {
    return bar ? bar->fill_amount() : 0.0f;
}

float AddToBar(const engine::Ref<engine::ui::Image>& bar, float delta) {
    engine::ui::Image* b = bar.get();
    if (!b) return 0.0f;
    b->set_fill_amount(b->fill_amount() + delta);
    // Read back after clamping, so 0.998 + 0.005 returns exactly 1, which CrateScript's equality
    // test relies on.
    return b->fill_amount();
}

void TakeLoad(engine::Component& spot, engine::GameObject& load, const engine::Ref<engine::ui::Image>& bar) {
    load.set_tag("Untagged");
    if (engine::ui::Image* b = bar.get()) b->set_fill_amount(0.0f);
    spot.world().destroy(&spot.game_object());
}

bool CompleteMission(const char* who) {
    GamePlayScript* controller = GamePlayScript::instance.get();
    if (!controller) {
        engine::Log::error(std::string(who) + ": the scene has no mission controller to complete");
        return false;
    }
    controller->ShowGameComplete();
    return true;
}

bool CountDelivery(int& count, const engine::Ref<engine::ui::Image>& bar, const CounterRule& rule) {
    ++count;
    AddToBar(bar, rule.step);
    // The count decides, not the bar: at 0.0067 a step, an empty bar is full after 150 deliveries,
    // one before the 151st completes. Later deliveries still count, but GameComplete stops a
    // second completion.
    if (count < rule.completing || GamePlayScript::GameComplete) return false;
    if (rule.log_line) engine::Log::info(rule.log_line);
    return CompleteMission("counter");
}

}  // namespace trackbed::game::zones
