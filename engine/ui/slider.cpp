/*
 * Keeps a slider's value in range, converts it to and from points in the slider's rectangle, and
 * reports changes. Setters end in set_value_without_notify(), which constrains the value and moves
 * the fill and handle; set_value() then compares the values before and after to decide whether to
 * call anyone. Since value() constrains again on reading, a changed range counts at once there,
 * but the fill and handle follow only at the next set or awake().
 */
#include "engine/ui/slider.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/reflect/record_codec.hpp"
#include "engine/ui/rect_transform.hpp"

namespace trackbed::engine::ui {
namespace {

bool horizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
// True where min_value lies at the larger coordinate. As y runs down, that is the bottom edge for
// a vertical slider.
bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::BottomToTop;
}

}  // namespace

float Slider::constrain(float v) const {
    // The range may run backwards, such as 10 to 0, while std::clamp needs its bounds in order.
    const float lo = std::min(min_value, max_value);
    const float hi = std::max(min_value, max_value);
    // Must come before the clamp, which would let NaN through.
    if (std::isnan(v)) v = min_value;
    v = std::clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    // Rounding may step outside a range with fractional ends (0.5 .. 2.5).
    return std::clamp(v, lo, hi);
}

void Slider::set_value(float v) {
    // Compares constrained values, not the argument: with whole_numbers, setting 2.2 on a slider
    // at 2 calls no one.
    const float before = value();
    set_value_without_notify(v);
    const float now = value();
    if (now == before) return;
    on_value_changed.call(reflect::OpArg{now});
    // Iterates over a copy because a listener may add or clear listeners while it runs. If one
    // sets the slider again, that inner call finishes first, and the remaining listeners here
    // still get the older value.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l) l(now);
}

void Slider::set_value_without_notify(float v) {
    value_ = constrain(v);
    update_visuals();
}

float Slider::normalized_value() const {
    // Avoids dividing zero by zero. A backwards range needs no special case: 4 in 10 to 0 gives -6
    // / -10 = 0.6.
    if (max_value == min_value) return 0.0f;
    return std::clamp((value() - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) {
    if (std::isnan(t)) t = 0;
    set_value(min_value + (max_value - min_value) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::value_at(Vec2 p) const {
    const Rect r = rect_of(game_object());
    float t = 0.0f;
    if (horizontal(direction)) {
        if (r.width > 0) t = (p.x - r.x) / r.width;
    } else {
        // y runs down; bottom_to_top has its minimum at the bottom edge.
        if (r.height > 0) t = (p.y - r.y) / r.height;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // For a right-to-left slider 200 wide from x 100, a pointer at x 150 gives 0.25, turned into
    // 0.75; in a range of 0 to 10 that is 7.5, or 8 with whole_numbers.
    if (reversed(direction)) t = 1.0f - t;
    return constrain(min_value + (max_value - min_value) * t);
}

Vec2 Slider::point_for(float v) const {
    const Rect r = rect_of(game_object());
    const float range = max_value - min_value;
    // Values outside the range land on the nearest end, and whole_numbers moves the point to the
    // rounded value's place.
    float t = range == 0 ? 0.0f : (constrain(v) - min_value) / range;
    t = std::clamp(t, 0.0f, 1.0f);
    if (reversed(direction)) t = 1.0f - t;
    const Vec2 c = r.center();
    if (horizontal(direction)) return {r.x + r.width * t, c.y};
    return {c.x, r.y + r.height * t};
}

void Slider::add_listener(std::function<void(float)> listener) {
    listeners_.push_back(std::move(listener));
}

void Slider::remove_all_listeners() {
    listeners_.clear();
}

bool Slider::draggable() const {
    return interactable && active_and_enabled();
}

void Slider::awake() {
    // Brings the stored value and the visuals in line with the range without calling bindings or
    // listeners.
    value_ = constrain(value_);
    update_visuals();
}

void Slider::update_visuals() const {
    float t = normalized_value();
    if (reversed(direction)) t = 1.0f - t;
    const int axis = horizontal(direction) ? 0 : 1;
    if (RectTransform* fill = fill_rect.get()) {
        // The fill grows from the slider's minimum end to the value.
        if (reversed(direction)) {
            // Only the anchors along the slider's axis are written; the other axis keeps its
            // layout. At 0.3 right to left, t is 0.7 and the fill spans 0.7 to 1.
            fill->anchor_min[axis] = t;
            fill->anchor_max[axis] = 1.0f;
        } else {
            fill->anchor_min[axis] = 0.0f;
            fill->anchor_max[axis] = t;
        }
    }
    if (RectTransform* handle = handle_rect.get()) {
        handle->anchor_min[axis] = t;
        handle->anchor_max[axis] = t;
    }
}

}  // namespace trackbed::engine::ui

namespace trackbed::engine::reflect {

void FieldCodec<ui::SliderDirection>::read(const nlohmann::json& j, ui::SliderDirection& v,
                                           ReadContext& ctx) {
    using ui::SliderDirection;
    // A new direction needs an entry here and a decision in horizontal() and reversed(), which
    // otherwise treat it as vertical and not reversed.
    static const std::pair<const char*, SliderDirection> names[] = {
        {"left_to_right", SliderDirection::LeftToRight},
        {"right_to_left", SliderDirection::RightToLeft},
        {"bottom_to_top", SliderDirection::BottomToTop},
        {"top_to_bottom", SliderDirection::TopToBottom}};
    reflect::read_enum(j, v, ctx, "a slider direction", names);
}

}  // namespace trackbed::engine::reflect
