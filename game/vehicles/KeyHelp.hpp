// The F1 overlay of a mission: every key the player may use (driving, the working parts as the key map
// has them now, pause), shown and hidden by F1. The working parts' keys are also written under their
// sliders (SliderKeys). The overlay covers the timer, so the game stands still while it shows, as it
// does behind the pause dialog, and runs as before once it is hidden (by F1 or by Escape's step).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::engine::prefs {
class Store;
}

namespace trackbed::game {

class KeyHelp : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;  // the overlay, hidden until F1
    engine::Ref<engine::ui::Text> text;     // filled with the key list when it opens

    void update() override;
    // Shows the overlay with the current keys, or hides it.
    void Toggle();
    void on_disable() override;  // a scene that goes away while the list shows leaves no frozen clock
    // The key list as the overlay shows it; a vehicle on rails (RailBound) only drives. `parts` names
    // the vehicle's working parts in key order (its sliders' captions; one without a caption is called
    // "1st slider" and so on); with none given, every part key is listed.
    static std::string KeyList(const engine::prefs::Store& prefs, bool on_rails = false,
                               const std::vector<std::string>& parts = {});

  private:
    std::vector<std::string> ShownParts() const;
    void Hold();
    void Release();

    bool holding_ = false;
    float scale_before_ = 1.0f;
};

}  // namespace trackbed::game
