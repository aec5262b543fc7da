// The settings screen's working-part keys: a button per key shows the key bound to it; pressing one
// waits for the next key the player presses and binds that (ControlKeys::Remap stores it, and a key
// that was bound elsewhere swaps over). A key the game keeps for itself is refused with a notice in
// `prompt`.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class KeyBindingScript : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ui::Text>> keyLabels;  // per action 0..7: "UP  R", "DOWN  F", ...
    engine::Ref<engine::ui::Text> prompt;

    void on_enable() override;
    void on_disable() override;
    void update() override;

    // Waits for the key to bind to action 0..7 (part = action / 2 + 1, up for even actions).
    void Listen(int action);
    int listening() const { return listening_; }

  private:
    void ShowKeys();
    void Say(const std::string& line);
    int listening_ = -1;
};

}  // namespace trackbed::game
