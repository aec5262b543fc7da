#include "game/zones/FillCounter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/mission/GamePlayScript.hpp"

namespace trackbed::game::zones {

void CountDelivery(int& count, const engine::Ref<engine::ui::Image>& bar, const FillRule& rule) {
    count += 1;
    if (auto* b = bar.get()) b->set_fill_amount(b->fill_amount() + rule.step);
    if (count < rule.completing_count || GamePlayScript::GameComplete) return;
    if (rule.log_complete) engine::Log::info("Level Complete");
    if (auto* controller = GamePlayScript::instance.get()) controller->ShowGameComplete();
}

void SetUpError(const engine::Component& zone, const std::string& problem) {
    engine::Log::error(std::string(zone.type_name()) + " on " + zone.game_object().path() + ": " + problem);
}

}  // namespace trackbed::game::zones
