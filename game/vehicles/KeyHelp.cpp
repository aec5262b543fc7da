#include "game/vehicles/KeyHelp.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "game/vehicles/ControlKeys.hpp"
#include "game/vehicles/RailBound.hpp"

namespace trackbed::game {

std::string KeyHelp::KeyList(const engine::prefs::Store& prefs, bool on_rails) {
    if (on_rails)
        return "W / Up: forwards      S / Down: brake, then backwards\n"
               "Space: handbrake\n"
               "On rails: no steering and no working parts\n"
               "Esc: pause      F1: this list";
    std::string out =
        "W / Up: gas      S / Down: brake and reverse\n"
        "A D / Left Right: steer      Space: handbrake      F: nitro\n"
        "C: the chase view or the view of the working part\n";
    for (int part = 0; part < ControlKeys::kParts; ++part)
        out += ControlKeys::PartName(part) + " up / down: " + ControlKeys::PartLabel(prefs, part) + "\n";
    out += "Esc: pause      F1: this list";
    return out;
}

void KeyHelp::Toggle() {
    engine::GameObject* p = panel.get();
    if (!p) return;
    const bool show = !p->active_self();
    if (show)
        if (auto* t = text.get())
            t->text = KeyList(world().prefs(), world().find_object_of_type<RailBound>() != nullptr);
    p->set_active(show);
    if (show)
        Hold();
    else
        Release();
}

void KeyHelp::Hold() {
    if (holding_) return;
    scale_before_ = world().time().time_scale;
    world().time().time_scale = 0.0f;
    holding_ = true;
}

void KeyHelp::Release() {
    if (!holding_) return;
    world().time().time_scale = scale_before_;
    holding_ = false;
}

void KeyHelp::on_disable() {
    Release();
}

void KeyHelp::update() {
    // Escape's step hides the overlay without asking: the game runs again all the same.
    if (const engine::GameObject* p = panel.get(); holding_ && (!p || !p->active_self())) Release();
    const auto* input = world().find_service<engine::platform::Input>();
    if (input && input->get_key_down(engine::platform::Key::F1)) Toggle();
}

}  // namespace trackbed::game
