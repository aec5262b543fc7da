#include "game/vehicles/DriveButtons.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"

namespace trackbed::game {

namespace {
using engine::platform::Input;
using engine::platform::Key;

// Down on either key sets the flag; otherwise up on either key clears it (so releasing one of two held
// keys clears the button).
void Follow(const Input& input, const engine::Ref<engine::ui::DriveButton>& button, Key a, Key b) {
    auto* target = button.get();
    if (!target) return;
    if (input.get_key_down(a) || input.get_key_down(b))
        target->is_pressed = true;
    else if (input.get_key_up(a) || input.get_key_up(b))
        target->is_pressed = false;
}
}  // namespace

void DriveButtons::update() {
    const auto* input = world().find_service<Input>();
    if (!input) return;
    Follow(*input, raceButton, Key::W, Key::UpArrow);
    Follow(*input, brakeButton, Key::S, Key::DownArrow);
    Follow(*input, leftButton, Key::A, Key::LeftArrow);
    Follow(*input, rightButton, Key::D, Key::RightArrow);
    Follow(*input, nitroButton, Key::F, Key::F);
}

}  // namespace trackbed::game
