/*
 * Turns key presses into slider moves and labels the sliders with their keys. A slider's place in
 * the hierarchy walk done by Collect is its part number, and that number picks its two keys from
 * ControlKeys. Labels are written at start and on RefreshLabels, while update and PartOf ask
 * Showing afresh for the sliders in play, so no slider pointer is kept between frames.
 */
#include "game/vehicles/SliderKeys.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/vehicles/ControlKeys.hpp"

namespace trackbed::game {
namespace {
using engine::platform::Input;
using engine::platform::Key;

// The sliders under `root` in hierarchy order; only the draggable ones when `showing`.
void Collect(engine::GameObject& root, bool showing, std::vector<engine::ui::Slider*>& out) {
    // A parent is added before its children and siblings follow in child order, so reordering
    // objects in the hierarchy changes which keys move which slider.
    if (auto* s = root.get_component<engine::ui::Slider>(); s && (!showing || s->draggable()))
        out.push_back(s);
    for (engine::Transform* child : root.transform().children()) Collect(child->game_object(), showing, out);
}

// Looks for an existing "Keys" child first, so a later refresh rewrites the same label instead of
// stacking a second one. A "Keys" child without a Text gives null, which RefreshLabels skips.
engine::ui::Text* LabelOf(engine::ui::Slider& slider) {
    for (engine::Transform* child : slider.game_object().transform().children())
        if (child->game_object().name() == "Keys")
            return child->game_object().get_component<engine::ui::Text>();
    auto& world = slider.game_object().world();
    engine::GameObject* label = world.create_object("Keys", &slider.game_object());
    auto* rt = label->add_component<engine::ui::RectTransform>();
    rt->anchor_min = rt->anchor_max = {0.5f, 1.0f};
    rt->pivot = {0.5f, 0.0f};
    // Below the track, clear of the handle, which stands half its height past the track at either end.
    rt->anchored_position = {0.0f, 58.0f};
    rt->size_delta = {160.0f, 36.0f};
    auto* text = label->add_component<engine::ui::Text>();
    text->font_size = 26;
    text->align = engine::ui::HorizontalAlign::Center;
    text->valign = engine::ui::VerticalAlign::Middle;
    text->bold = true;
    text->wrap = false;
    return text;
}
}  // namespace

void SliderKeys::start() {
    RefreshLabels();
}

// Numbers the sliders of each direct child of `controls` from 0 again and includes those that are
// not draggable now, so a panel has its labels before it is shown. This numbering agrees with
// Showing while a single panel shows and all its sliders are draggable.
void SliderKeys::RefreshLabels() {
    engine::GameObject* root = controls.get();
    if (!root) return;
    const auto& prefs = world().prefs();
    for (engine::Transform* panel : root->transform().children()) {
        std::vector<engine::ui::Slider*> sliders;
        Collect(panel->game_object(), false, sliders);
        for (std::size_t i = 0; i < sliders.size() && i < ControlKeys::kParts; ++i)
            if (engine::ui::Text* text = LabelOf(*sliders[i]))
                text->text = ControlKeys::PartLabel(prefs, static_cast<int>(i));
    }
}

std::vector<engine::ui::Slider*> SliderKeys::Showing() const {
    std::vector<engine::ui::Slider*> showing;
    engine::GameObject* root = controls.get();
    // A hidden `controls` object yields no sliders, so keys move nothing then and PartOf gives -1.
    if (root && root->active_in_hierarchy()) Collect(*root, true, showing);
    if (showing.size() > ControlKeys::kParts) showing.resize(ControlKeys::kParts);
    return showing;
}

// Matches by address, and the index in Showing is the part number, the same one update uses to
// pick the keys.
int SliderKeys::PartOf(engine::World& world, const engine::ui::Slider& slider) {
    for (const SliderKeys* keys : world.find_objects_of_type<SliderKeys>()) {
        const auto showing = keys->Showing();
        for (std::size_t i = 0; i < showing.size(); ++i)
            if (showing[i] == &slider) return static_cast<int>(i);
    }
    return -1;
}

void SliderKeys::update() {
    const Input* input = world().find_service<Input>();
    if (!input) return;
    // Most frames no key changes at all; finding the sliders walks the whole control panel.
    bool any_change = false;
    // Releases count as changes too, since a spring-back slider must return when its key goes up.
    for (int k = 0; k < static_cast<int>(Key::Count) && !any_change; ++k)
        any_change = input->get_key_down(static_cast<Key>(k)) || input->get_key_up(static_cast<Key>(k));
    if (!any_change) return;
    const std::vector<engine::ui::Slider*> showing = Showing();
    const auto& prefs = world().prefs();
    for (std::size_t part = 0; part < showing.size(); ++part) {
        engine::ui::Slider& slider = *showing[part];
        // The key map stores two entries per part, up then down: part 0 has entries 0 and 1, part
        // 2 has 4 and 5.
        const Key up = ControlKeys::KeyFor(prefs, static_cast<int>(2 * part));
        const Key down = ControlKeys::KeyFor(prefs, static_cast<int>(2 * part + 1));
        // Presses are tested before releases and up before down, so if both keys go down in one
        // frame the slider goes to its maximum. Without `spring_back` a release changes nothing
        // and the slider stays where the last press put it.
        if (input->get_key_down(up))
            slider.set_value(slider.max_value);
        else if (input->get_key_down(down))
            slider.set_value(slider.min_value);
        else if ((input->get_key_up(up) || input->get_key_up(down)) && slider.spring_back) {
            // The other key still held keeps pushing its way; none held: back to rest.
            if (input->get_key(up))
                slider.set_value(slider.max_value);
            else if (input->get_key(down))
                slider.set_value(slider.min_value);
            else
                slider.set_value(slider.rest_value);
        }
    }
}

}  // namespace trackbed::game
