/*
 * Turns one Escape press into a single callback, though many components poll the key. The first
 * component to see the press records the frame in a shared static and runs the choice for all of
 * them.
 */
#include "game/progress/EscapeKey.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/services/ad_mediation.hpp"

namespace trackbed::game {

std::int64_t EscapeKey::handled_frame_ = -1;

bool EscapeKey::applies() const {
    if (!enabled() || !game_object().active_in_hierarchy()) return false;
    const engine::GameObject* w = when.get();
    return always || (w && w->active_in_hierarchy());
}

void EscapeKey::update() {
    const auto* input = world().find_service<engine::platform::Input>();
    if (!input || !input->get_key_down(engine::platform::Key::Escape)) return;
    const std::int64_t frame = world().time_state().frame_count;
    // The callback may show an object whose own step then applies in this frame; without this
    // check the same press would be taken again.
    if (handled_frame_ == frame) return;  // one step per press, whichever step sees it first
    handled_frame_ = frame;
    Press(world());
}

void EscapeKey::Press(engine::World& world) {
    // The frame is already marked by then, so a press during an ad is used up.
    if (const auto* ads = world.find_service<engine::services::AdMediation>(); ads && ads->showing()) return;
    const EscapeKey* best = nullptr;
    for (const EscapeKey* step : world.find_objects_of_type<EscapeKey>())
        if (step->applies() && (!best || step->priority > best->priority)) best = step;
    if (best) best->on_escape.call();
}

}  // namespace trackbed::game
