/*
 * Rebinding runs as a small state machine on `listening_`: -1 means idle, 0 and up is the action
 * waiting for a key. Listen sets it, update polls the keyboard until ControlKeys::Remap accepts a
 * key, and opening or closing the panel drops any wait.
 */
#include "game/progress/KeyBindingScript.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "game/vehicles/ControlKeys.hpp"

namespace trackbed::game {
namespace {
using engine::platform::Key;
// Actions come in pairs per part, up first: action 5 is part index 5 / 2 = 2, and being odd it is
// the down key.
std::string Direction(int action) {
    return action % 2 == 0 ? "UP" : "DOWN";
}
// "the 2nd slider, down": the action as the panel names it.
std::string Naming(int action) {
    return "the " + ControlKeys::PartName(action / 2) + ", " + (action % 2 == 0 ? "up" : "down");
}
}  // namespace

void KeyBindingScript::on_enable() {
    listening_ = -1;
    ShowKeys();
    Say("Pick a key to change it");
}

void KeyBindingScript::on_disable() {
    listening_ = -1;
}

void KeyBindingScript::Listen(int action) {
    if (action < 0 || action >= ControlKeys::kActions) return;
    listening_ = action;
    // Redrawing first restores the label of an action that was already waiting, so only the new
    // one shows the dots.
    ShowKeys();
    if (auto* label = keyLabels.size() > static_cast<std::size_t>(action) ? keyLabels[action].get() : nullptr)
        label->text = Direction(action) + "  ...";
    Say("Press the key for " + Naming(action));
}

void KeyBindingScript::update() {
    if (listening_ < 0) return;
    const auto* input = world().find_service<engine::platform::Input>();
    if (!input) return;
    // Keys are tried in enum order and the first one pressed decides, so a second key going down
    // in the same frame is ignored, even after a refusal.
    for (std::size_t k = 0; k < engine::platform::kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        // Escape is the way out of this screen: the panel closes and nothing changes.
        if (!input->get_key_down(key) || key == Key::Escape) continue;
        const int action = listening_;
        if (auto refused = ControlKeys::Remap(world().prefs(), action, key)) {
            Say(*refused);
            return;  // still waiting for a usable key
        }
        listening_ = -1;
        // All labels are redrawn because a swap can change another action's key too.
        ShowKeys();
        Say(std::string(engine::platform::key_name(key)) + " moves " + Naming(action));
        return;
    }
}

void KeyBindingScript::ShowKeys() {
    const auto& prefs = world().prefs();
    for (std::size_t a = 0; a < keyLabels.size() && a < static_cast<std::size_t>(ControlKeys::kActions); ++a)
        if (auto* label = keyLabels[a].get())
            label->text =
                Direction(static_cast<int>(a)) + "  " +
                std::string(engine::platform::key_name(ControlKeys::KeyFor(prefs, static_cast<int>(a))));
}

void KeyBindingScript::Say(const std::string& line) {
    if (auto* p = prompt.get()) p->text = line;
}

}  // namespace trackbed::game
