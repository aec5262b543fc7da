// The settings screen's graphics quality (three buttons with tick marks) and volume slider.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/slider.hpp"

namespace trackbed::game {

class SettingScript : public engine::Component {
  public:
    // One tick mark per quality button, indexed by the choice 0..3 (3: AUTO).
    std::vector<engine::Ref<engine::GameObject>> CheckMarks;
    // Optional: the volume slider, which shows the stored "sound" whenever the screen opens.
    engine::Ref<engine::ui::Slider> volumeSlider;

    // Shows the stored volume and ticks the quality in force.
    void on_enable() override;

    // Ticks button `no`; 0, 1 and 2 choose the engine's quality levels 0, 2 and 4 and are stored in
    // "GraphicsQuality", so the next run starts with the same picture; 3 (AUTO, stored as 3) leaves the
    // level to the window, which settles at the best picture its frames hold.
    void SetGameQuality(int no);
    static constexpr int kAutoQuality = 3;
    // The choice 0..3 to tick: the stored one, else AUTO (-1 without an application service).
    static int CurrentQualityChoice(engine::World& world);
    // At start-up: the stored choice (if any, AUTO aside) becomes the engine's quality level.
    static void ApplyStoredQuality(engine::World& world);
    void HideAllChcks();
    // The volume slider's value, 0..1: the listener volume at once, and "sound" for later scenes.
    void SetSound(float value);
};

}  // namespace trackbed::game
