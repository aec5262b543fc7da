// SettingScript: quality choice and volume.
#include "game/progress/SettingScript.hpp"

#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game {

void SettingScript::on_enable() {
    // Only the picture: the stored values are already in force, so nothing is written back.
    if (auto* slider = volumeSlider.get())
        slider->set_value_without_notify(world().prefs().get_float(ProgressKeys::Sound, 0.0f));
    // Clearing every mark first keeps at most one shown, and none when the choice is -1.
    HideAllChcks();
    const int choice = CurrentQualityChoice(world());
    if (choice >= 0 && static_cast<std::size_t>(choice) < CheckMarks.size())
        SetObjectShown(CheckMarks[choice], true);
}

// Gives the index of the tick mark to show, or -1 when nothing valid is stored and there is no
// Application service to pick a level. A stored value out of range is treated like none.
int SettingScript::CurrentQualityChoice(engine::World& world) {
    const int stored = world.prefs().get_int(ProgressKeys::GraphicsQuality, -1);
    if (stored >= 0 && stored <= kAutoQuality) return stored;
    // Nothing chosen yet: the window picks, as with AUTO.
    return world.find_service<engine::platform::Application>() ? kAutoQuality : -1;
}

void SettingScript::ApplyStoredQuality(engine::World& world) {
    // The default of -1 tells "never chosen" apart from 0, which is the low setting.
    const int stored = world.prefs().get_int(ProgressKeys::GraphicsQuality, -1);
    if (stored < 0 || stored > 2) return;
    // The three choices are spread over every second engine level: 0, 1 and 2 become 0, 2 and 4.
    // SetGameQuality must use the same factor, or a choice would look different after a restart.
    if (auto* app = world.find_service<engine::platform::Application>()) app->set_quality_level(2 * stored);
}

void SettingScript::SetGameQuality(int no) {
    HideAllChcks();
    if (no >= 0 && static_cast<std::size_t>(no) < CheckMarks.size())
        SetObjectShown(CheckMarks[no], true);
    else
        engine::Log::error("SettingScript.SetGameQuality: no tick mark " + std::to_string(no) + " of " +
                           std::to_string(CheckMarks.size()) + " on " + game_object().path());
    // A missing tick mark is only logged; a choice within range is still stored and applied. One
    // outside it changes no setting, though the marks are already hidden by then.
    if (no < 0 || no > kAutoQuality) return;
    // Stored before the Application lookup, so the choice is kept even where there is no window to
    // apply it to.
    world().prefs().set_int(ProgressKeys::GraphicsQuality, no);
    auto* app = world().find_service<engine::platform::Application>();
    if (!app) return;
    if (no == kAutoQuality)
        app->release_quality_level();
    else
        app->set_quality_level(2 * no);
}

void SettingScript::HideAllChcks() {
    for (const auto& mark : CheckMarks) SetObjectShown(mark, false);
}

void SettingScript::SetSound(float value) {
    engine::audio::mixer(world()).set_listener_volume(value);
    world().prefs().set_float(ProgressKeys::Sound, value);
}

}  // namespace trackbed::game
