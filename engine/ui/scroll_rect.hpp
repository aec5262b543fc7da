// A scrolling view: a pointer dragging inside it (also when it went down on a button of the content)
// moves the content's anchored position along the allowed axes; the level map. Dragging further than
// kDragThreshold cancels the click of the button it started on. Put a RectMask on the viewport so that
// content out of view is neither drawn nor hit.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/rect_transform.hpp"

namespace trackbed::engine::ui {

class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;   // moved by scrolling
    Ref<RectTransform> viewport;  // optional: the visible window, this object's rectangle by default
    bool horizontal = true;
    bool vertical = false;
    // Keep the content covering the viewport while dragging (no empty space past the ends).
    bool clamped = true;
    float wheel_step = 60.0f;  // reference units per mouse-wheel notch

    // The content's anchored position (the scroll offset).
    Vec2 content_offset() const;
    // Sets the content's anchored position directly (no clamping): the map scrolled to a level.
    void scroll_to(Vec2 anchored_position);
    // Moves the content by `delta` reference units along the allowed axes, clamped when `clamped`.
    void scroll_by(Vec2 delta);
    Rect viewport_rect() const;
};

}  // namespace trackbed::engine::ui
