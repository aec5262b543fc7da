/*
 * Keeps two tallies of the same growth, stratpoint in percent and the image's fill as a fraction,
 * so both resets here clear the two together.
 */
#include "game/menus/filled.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace trackbed::game {

void filled::TakeOwnImage() {
    image = get_component<engine::ui::Image>();
}

void filled::awake() {
    TakeOwnImage();
}

void filled::on_enable() {
    TakeOwnImage();
}

void filled::on_disable() {
    if (auto* bar = image.get()) bar->set_fill_amount(0.0f);
    stratpoint = 0.0f;
}

void filled::update() {
    if (stratpoint >= endpoint) return;
    // At 0.02 s a frame, step is 1.2 and the fill gains 0.012; a target of 50 stops at 50.4.
    const float step = kGrowth * world().time().delta_time;
    stratpoint += step;
    if (auto* bar = image.get()) bar->set_fill_amount(bar->fill_amount() + step / 100.0f);
}

void filled::SetEndpoint(int Value) {
    if (auto* bar = image.get()) bar->set_fill_amount(0.0f);
    stratpoint = 0.0f;
    endpoint = static_cast<float>(Value);
}

}  // namespace trackbed::game
