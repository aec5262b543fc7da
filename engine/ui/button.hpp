// A clickable element. A click (a pointer pressed and released on the button) calls the bindings read
// from the scene file, then the listeners added in code. A button that is not interactable, whose
// component is disabled, or whose object is inactive does not click; it still blocks pointers to what
// lies under it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/binding.hpp"

namespace trackbed::engine::ui {

class Button : public Component {
  public:
    bool interactable = true;
    ClickBindings on_click;

    // Runs after the scene's bindings on every click, in the order added. Not copied by instantiate.
    void add_listener(std::function<void()> listener);
    void remove_all_listeners();
    std::size_t listener_count() const { return listeners_.size(); }

    // Can be clicked now: interactable, enabled, and active in its hierarchy.
    bool clickable() const;
    // What a click does (bindings, then listeners), without the checks; the event system calls it.
    void click();

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace trackbed::engine::ui
