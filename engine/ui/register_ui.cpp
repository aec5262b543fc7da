/*
 * Registers the interface components with the shared reflection registry, so that they can be
 * addressed by type, field and operation name. Fields are bound to data members and operations to
 * member functions, which means a field gives access to the stored value while an operation runs
 * the component's own code. The strings are separate from the C++ names: renaming a member leaves
 * the registered name as it was, and changing a string breaks data that uses the old one.
 */
#include "engine/ui/register_ui.hpp"

#include "engine/reflect/registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace trackbed::engine::ui {
// Image names this function as a friend because its fill amount is private, so moving or renaming
// it means changing that declaration too.
void register_types() {
    auto& r = reflect::Registry::instance();
    // The set_active operation acts on the whole game object, not just on this component.
    r.add<RectTransform>("RectTransform")
        .field("anchor_min", &RectTransform::anchor_min)
        .field("anchor_max", &RectTransform::anchor_max)
        .field("anchored_position", &RectTransform::anchored_position)
        .field("size_delta", &RectTransform::size_delta)
        .field("pivot", &RectTransform::pivot)
        .op("set_active", &RectTransform::set_active);
    r.add<Canvas>("Canvas").field("sort_order", &Canvas::sort_order);
    // Needs no fields: clip_of looks just for the component's presence and takes the rectangle
    // from the object's layout.
    r.add<RectMask>("RectMask");
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("color", &Text::color)
        .field("align", &Text::align)
        .field("valign", &Text::valign)
        .field("bold", &Text::bold)
        .field("wrap", &Text::wrap)
        .field("raycast_target", &Text::raycast_target);
    // The fill_amount field is bound to the raw member, past the clamp in set_fill_amount. A
    // stored 1.5 still reads as 1 because the getter clamps again, so code that reads fill_amount_
    // directly would lose that guarantee.
    r.add<Image>("Image")
        .field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("fill_method", &Image::fill_method)
        .field("fill_amount", &Image::fill_amount_)
        .field("preserve_aspect", &Image::preserve_aspect)
        .field("raycast_target", &Image::raycast_target)
        .op("set_fill_amount", &Image::set_fill_amount);
    r.add<Button>("Button").field("interactable", &Button::interactable).field("on_click", &Button::on_click);
    // As with Image, "value" names the stored member value_, while the set_value operation goes
    // through the setter.
    r.add<Slider>("Slider")
        .field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("whole_numbers", &Slider::whole_numbers)
        .field("direction", &Slider::direction)
        .field("value", &Slider::value_)
        .field("interactable", &Slider::interactable)
        .field("spring_back", &Slider::spring_back)
        .field("rest_value", &Slider::rest_value)
        .field("fill_rect", &Slider::fill_rect)
        .field("handle_rect", &Slider::handle_rect)
        .field("on_value_changed", &Slider::on_value_changed)
        .op("set_value", &Slider::set_value);
    // Here too the is_on field reaches is_on_ directly and the operation calls set_is_on.
    r.add<Toggle>("Toggle")
        .field("is_on", &Toggle::is_on_)
        .field("interactable", &Toggle::interactable)
        .field("graphic", &Toggle::graphic)
        .field("on_value_changed", &Toggle::on_value_changed)
        .op("set_is_on", &Toggle::set_is_on);
    r.add<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("clamped", &ScrollRect::clamped)
        .field("wheel_step", &ScrollRect::wheel_step);
    r.add<DriveButton>("DriveButton").field("is_pressed", &DriveButton::is_pressed);
    r.add<SteeringWheel>("SteeringWheel")
        .field("value", &SteeringWheel::value)
        .field("max_angle", &SteeringWheel::max_angle)
        .field("return_speed", &SteeringWheel::return_speed);
}

}  // namespace trackbed::engine::ui
