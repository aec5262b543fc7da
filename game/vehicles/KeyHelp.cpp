#include "game/vehicles/KeyHelp.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/slider.hpp"
#include "game/vehicles/ControlKeys.hpp"
#include "game/vehicles/RailBound.hpp"
#include "game/vehicles/SliderKeys.hpp"

namespace trackbed::game {

std::string KeyHelp::KeyList(const engine::prefs::Store& prefs, bool on_rails,
                             const std::vector<std::string>& parts) {
    if (on_rails)
        return "W / Up: forwards      S / Down: brake, then backwards\n"
               "Space: handbrake\n"
               "On rails: no steering and no working parts\n"
               "Esc: pause      F1: this list";
    std::string out =
        "W / Up: gas      S / Down: brake and reverse\n"
        "A D / Left Right: steer      Space: handbrake      F: nitro\n"
        "C: the chase view or the view of the working part\n";
    // A part moves only while its key is held: a tap moves it a hair, which reads as "nothing happens".
    out += "Working parts move only while their key is held:\n";
    // With the vehicle's panel on screen, its own parts; otherwise every part key.
    const int count = parts.empty() ? ControlKeys::kParts : static_cast<int>(parts.size());
    for (int part = 0; part < count && part < ControlKeys::kParts; ++part) {
        const std::size_t i = static_cast<std::size_t>(part);
        const std::string name =
            i < parts.size() && !parts[i].empty() ? parts[i] : ControlKeys::PartName(part);
        out += "Hold " + ControlKeys::PartLabel(prefs, part) + ": " + name + " up / down\n";
    }
    out += "Esc: pause      F1: this list";
    return out;
}

void KeyHelp::Toggle() {
    engine::GameObject* p = panel.get();
    if (!p) return;
    const bool show = !p->active_self();
    if (show)
        if (auto* t = text.get())
            t->text =
                KeyList(world().prefs(), world().find_object_of_type<RailBound>() != nullptr, ShownParts());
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

std::vector<std::string> KeyHelp::ShownParts() const {
    // The captions of the sliders on screen, in the order their keys go (SliderKeys).
    std::vector<std::string> names;
    for (const SliderKeys* keys : world().find_objects_of_type<SliderKeys>()) {
        for (engine::ui::Slider* slider : keys->Showing()) {
            engine::GameObject* caption = slider->game_object().find("Caption");
            const auto* t = caption ? caption->get_component<engine::ui::Text>() : nullptr;
            names.push_back(t ? t->text : std::string());
        }
        if (!names.empty()) break;
    }
    return names;
}

void KeyHelp::update() {
    // Escape's step hides the overlay without asking: the game runs again all the same.
    if (const engine::GameObject* p = panel.get(); holding_ && (!p || !p->active_self())) Release();
    const auto* input = world().find_service<engine::platform::Input>();
    if (input && input->get_key_down(engine::platform::Key::F1)) Toggle();
}

}  // namespace trackbed::game
