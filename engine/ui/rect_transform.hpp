// Layout of interface elements in the reference space (1920 x 1080, origin top left, y down; see
// reference_layout.hpp). An element's rectangle is placed inside its parent's rectangle by anchors,
// an anchored position, a size delta and a pivot; a root Canvas fills the whole reference area.
//
//   anchor box   = parent.min + anchor_min * parent.size .. parent.min + anchor_max * parent.size
//   size         = (anchor box size) + size_delta
//   pivot point  = anchor box min + (anchor box size) * pivot + anchored_position
//   rect         = pivot point - size * pivot, with that size
//
// anchor (0, 0) is the parent's top-left corner and (1, 1) its bottom-right; a positive anchored y
// moves the element down. The object's Transform local_scale (x, y) scales the element and its
// children about its pivot point (scale tweens of popups); rotation is not part of layout.
// An object under a canvas without a RectTransform fills its parent's rectangle.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/reference_layout.hpp"

namespace trackbed::engine::ui {

class RectTransform : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f};         // 0..1 of the parent rectangle
    Vec2 anchor_max{0.5f, 0.5f};         // 0..1 of the parent rectangle
    Vec2 anchored_position{0.0f, 0.0f};  // reference units, from the anchor box to the pivot (y down)
    Vec2 size_delta{100.0f, 100.0f};     // reference units added to the anchor box size (the size when
                                         // both anchors coincide)
    Vec2 pivot{0.5f, 0.5f};              // 0..1 of the element's own rectangle

    // The element's rectangle in reference units as drawn: parents' layout and scales applied.
    Rect rect() const;
    // The size the layout gives this element, before any scale.
    Vec2 layout_size() const;

    // Anchors both at `anchor`, size `size`, pivot at the same point, position from that anchor.
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    // Anchors at the parent's corners with margins of 0: fills the parent.
    void stretch();
    // Shows or hides the element's object: the operation "set_active" that lets a button in a scene
    // file open and close panels.
    void set_active(bool active);
};

// The root of an interface: fills the reference area. Canvases draw in increasing sort order (so that
// dialogs draw above the HUD) and, for equal orders, in the order their roots were created; the
// topmost canvas receives pointers first. A Canvas below another canvas lays out as a plain element
// and draws with its root.
class Canvas final : public Component {
  public:
    int sort_order = 0;
};

// Clips the drawing and the hit testing of its descendants to its own rectangle (the level map's
// viewport): a button scrolled out of view is neither seen nor clicked.
class RectMask : public Component {};

// The rectangle of any object in reference units: its RectTransform's, or its parent's for an object
// without one, or the whole reference area at a root.
Rect rect_of(const GameObject& object);
// Reference units per layout unit inside the object (its own and its ancestors' scales multiplied):
// how far a child moves on screen when its anchored position changes by 1.
Vec2 scale_of(const GameObject& object);
// The rectangle descendants of `object` are clipped to: the intersection of every RectMask on the
// object and its ancestors, or the whole reference area.
Rect clip_of(const GameObject& object);
// The root Canvas above (or on) the object; nullptr outside any canvas.
Canvas* root_canvas_of(const GameObject& object);

}  // namespace trackbed::engine::ui
