// An on/off switch: a click flips is_on, shows or hides its check graphic and calls on_value_changed
// (bool operations without an "arg" get the new state) and the listeners.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/binding.hpp"

namespace trackbed::engine::ui {

class Toggle : public Component {
  public:
    bool interactable = true;
    Ref<GameObject> graphic;  // optional: shown while on
    BoolBindings on_value_changed;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    void add_listener(std::function<void(bool)> listener);

    bool clickable() const;
    void click() { set_is_on(!is_on_); }

    void awake() override;

  private:
    friend void register_types();
    bool is_on_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace trackbed::engine::ui
