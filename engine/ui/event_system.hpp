// Pointers on the interface: hit testing, clicks, drags, the drive controls, and the currently selected
// element. A world service (ui::event_system(world)); the window feeds it mouse and touch events in
// reference coordinates (ReferenceLayout::to_reference), tests and replays through ui_actions.hpp.
//
// - hit_test finds the topmost element under a point that takes pointers: an Image or Text with
//   raycast_target, or an element carrying a Button, Toggle, Slider, DriveButton, SteeringWheel or
//   ScrollRect (a map drags from its empty parts too);
//   only elements active in their hierarchy and inside their RectMasks count. Canvases with a higher
//   sort order are above, then later draw order. Ads the platform draws over the interface (a
//   full-screen ad, a banner's area) are above everything: under them nothing is hit.
// - The hit element and its ancestors are searched for the nearest handler. A click is a press and a
//   release on the same clickable Button or Toggle; the press selects it. Pressing where no selectable
//   element is clears the selection.
// - Several pointers act at once (two thumbs on two sliders): each pointer id keeps what it pressed.
// - DriveButton: pressed while a pointer that went down on it stays over it; released when the last
//   such pointer lifts or leaves (or the button is hidden). SteeringWheel: follows the angle a dragging
//   pointer turns around the wheel's centre, clockwise positive, within +-max_angle; once released it
//   returns to the middle at return_speed degrees per real second.
// - Pointer events act at once (the window calls them between frames, the frame's input stage).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/reference_layout.hpp"

namespace trackbed::engine::ui {

class Button;
class Toggle;
class Slider;
class ScrollRect;
class DriveButton;
class SteeringWheel;

// Reference units a pointer may move before a press becomes a drag of a scroll view.
inline constexpr float kDragThreshold = 10.0f;

using PointerId = int;

class EventSystem : public System {
  public:
    explicit EventSystem(World& world) : world_(&world) {}

    // The element a click (or a press on a selectable) made current; nullptr when none or destroyed.
    GameObject* selected() const { return selected_.get(); }
    void set_selected(GameObject* object) { selected_ = Ref<GameObject>(object); }

    // The topmost pointer-taking element at a reference point, or nullptr.
    GameObject* hit_test(Vec2 point) const;
    // The control a press at the point reaches: the nearest of the hit element and its ancestors with
    // an enabled Button, Toggle, Slider, DriveButton or SteeringWheel; nullptr when none.
    GameObject* control_at(Vec2 point) const;

    void pointer_down(PointerId id, Vec2 point);
    void pointer_move(PointerId id, Vec2 point);
    void pointer_up(PointerId id, Vec2 point);
    // Drops a pointer without a click (the window lost the touch); its controls are released.
    void pointer_cancel(PointerId id);
    // Releases every pointer without clicks (scene load, focus lost).
    void cancel_all();
    // A mouse wheel over a scroll view: positive notches move the content down (right when it scrolls
    // only sideways) by wheel_step each.
    void wheel(Vec2 point, float notches);

    bool pointer_is_down(PointerId id) const { return pointers_.count(id) > 0; }
    std::size_t pointer_count() const { return pointers_.size(); }
    // Whether some pointer is holding this element (a pressed button looks pressed).
    bool is_held(const GameObject& object) const;

    // Springs released steering wheels back and releases controls whose object has been hidden.
    void begin_frame(World& world) override;

  private:
    struct Pointer {
        Vec2 position{0, 0};
        Vec2 down_position{0, 0};
        Ref<GameObject> pressed;        // the clickable (Button/Toggle) it went down on
        Ref<Slider> slider;             // the slider it drags
        Ref<ScrollRect> scroll;         // the scroll view it may drag
        Ref<DriveButton> drive;         // the drive button it holds
        bool drive_over = false;        // still over that drive button
        Ref<SteeringWheel> wheel;       // the wheel it turns
        float wheel_last_angle = 0.0f;  // degrees, the pointer's last angle around the centre
        float wheel_angle = 0.0f;       // degrees, the wheel's turn
        bool dragging = false;          // moved past kDragThreshold with a scroll view
    };
    void release(Pointer& p, bool click, Vec2 point);
    void refresh_drive(DriveButton* button);
    void update_wheel(Pointer& p, Vec2 point);

    World* world_;
    Ref<GameObject> selected_;
    std::map<PointerId, Pointer> pointers_;
    std::vector<Ref<SteeringWheel>> returning_;  // released wheels on their way back to 0
};

// The ad drawn over the interface at a reference point (a full-screen ad covers every point), named
// for messages ("the banner ad 'unit'"); nullopt when the interface is uncovered there.
std::optional<std::string> covering_ad(const World& world, Vec2 point);

// The world's event system, created on first use.
EventSystem& event_system(World& world);

}  // namespace trackbed::engine::ui
