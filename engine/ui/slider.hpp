// A value between min_value and max_value that a pointer drags along the slider's rectangle. Each change
// calls the on_value_changed bindings (float operations without an "arg" get the new value) and the
// listeners. The value is always kept within the range (and whole when whole_numbers is set), however
// it is set. The optional fill and handle children follow the value: the fill's anchors stretch from
// the start to the value, the handle's anchors sit at the value.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/ui/binding.hpp"

namespace trackbed::engine::ui {

// Written "left_to_right", "right_to_left", "bottom_to_top", "top_to_bottom": where min_value lies
// first.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class RectTransform;

class Slider : public Component {
  public:
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    // When the last pointer lets go, the value returns to rest_value (with a change event): control
    // sliders that act like levers.
    bool spring_back = false;
    float rest_value = 0.0f;
    Ref<RectTransform> fill_rect;    // optional
    Ref<RectTransform> handle_rect;  // optional
    FloatBindings on_value_changed;

    float value() const { return constrain(value_); }
    // Sets the value (constrained); when it changes, calls the bindings and listeners with it.
    void set_value(float v);
    // Sets the value (constrained) without calling anyone: restoring a stored value.
    void set_value_without_notify(float v);
    // 0..1 along the slider: where the value lies between min_value and max_value.
    float normalized_value() const;
    void set_normalized_value(float t);
    // The value a pointer at `reference_point` gives, from where it lies along the slider's rectangle.
    float value_at(Vec2 reference_point) const;
    // The reference point along the slider's centre line where `value` lies (the inverse of value_at).
    Vec2 point_for(float value) const;

    void add_listener(std::function<void(float)> listener);
    void remove_all_listeners();

    // Can be dragged now: interactable, enabled, and active in its hierarchy.
    bool draggable() const;
    // The value within the range, rounded when whole_numbers; NaN gives min_value.
    float constrain(float v) const;

    void awake() override;

  private:
    friend void register_types();
    void update_visuals() const;
    float value_ = 0.0f;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace trackbed::engine::ui

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<ui::SliderDirection> {
    static void read(const nlohmann::json& j, ui::SliderDirection& v, ReadContext& ctx);
    static void copy(const ui::SliderDirection& s, ui::SliderDirection& d, const Remap&) { d = s; }
};
}  // namespace trackbed::engine::reflect
