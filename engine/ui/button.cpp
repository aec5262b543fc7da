#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"

namespace trackbed::engine::ui {

void Button::add_listener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Button::remove_all_listeners() {
    listeners_.clear();
}

bool Button::clickable() const {
    return interactable && active_and_enabled();
}

void Button::click() {
    on_click.call();
    // Copied first: a listener may add or remove listeners, or hide the button.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l) l();
}

}  // namespace trackbed::engine::ui
