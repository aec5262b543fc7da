/*
 * Keeps an on/off state and its check graphic in step, and passes real changes to the bindings
 * first, then to the listeners.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/game_object.hpp"

namespace trackbed::engine::ui {

void Toggle::set_is_on(bool on) {
    if (on == is_on_) return;
    set_is_on_without_notify(on);
    on_value_changed.call(reflect::OpArg{on});
    // A copy, so a listener may add another during the loop; the new one first hears the next
    // change.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l) l(on);
}

void Toggle::set_is_on_without_notify(bool on) {
    is_on_ = on;
    if (GameObject* g = graphic.get()) g->set_active(on);
}

void Toggle::add_listener(std::function<void(bool)> listener) {
    listeners_.push_back(std::move(listener));
}

bool Toggle::clickable() const {
    return interactable && active_and_enabled();
}

void Toggle::awake() {
    if (GameObject* g = graphic.get()) g->set_active(is_on_);
}

}  // namespace trackbed::engine::ui
