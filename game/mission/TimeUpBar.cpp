// The time-up dialog's bar.
#include "game/mission/TimeUpBar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "game/mission/GamePlayScript.hpp"

namespace trackbed::game {

float TimeUpBar::Share(float seconds) const {
    const float window = std::isfinite(Window) && Window > 0.0f ? Window : GamePlayScript::kWarningTime;
    // Infinity gives a full bar; NaN fails the comparison and gives 0, where clamp would pass it
    // through.
    if (!std::isfinite(seconds)) return seconds > 0.0f ? 1.0f : 0.0f;
    // With a window of 60, 45 seconds left give 0.75 and 75 are held at 1.
    return std::clamp(seconds / window, 0.0f, 1.0f);
}

void TimeUpBar::on_enable() {
    // The dialog can be enabled many times, so warned_ limits the message to one per component.
    if (!(std::isfinite(Window) && Window > 0.0f) && !warned_) {
        warned_ = true;
        engine::Log::error("TimeUpBar: " + game_object().path() +
                           ": Window must be a positive number of seconds, got " + std::to_string(Window) +
                           "; using " + std::to_string(GamePlayScript::kWarningTime));
    }
    Refresh();
}

void TimeUpBar::late_update() {
    Refresh();
}

void TimeUpBar::Refresh() {
    if (GamePlayScript* controller = GamePlayScript::instance.get())
        controller->FillerFun(Share(GamePlayScript::currentTime));
}

}  // namespace trackbed::game
