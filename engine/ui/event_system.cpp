/*
 * Turns pointer events into clicks, slider drags, scrolling and drive control state. A press is
 * resolved by hit_test and target_of into references kept in pointers_ under the pointer's id, and
 * later moves act on those references rather than on a newly found control. A release or cancel
 * erases the entry first and then calls release, which lets the controls go and, for a real
 * release, may click. Wheels let go of pass into returning_, which begin_frame steps back towards
 * 0.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace trackbed::engine::ui {
namespace {

// Skips disabled components, so a disabled one does not hide an enabled one of the same type on
// the object.
template <class T>
T* enabled_component(const GameObject& o) {
    for (T* c : o.get_components<T>())
        if (c->enabled()) return c;
    return nullptr;
}

// A disabled Button over an Image with raycast_target still blocks what lies beneath, because the
// Image alone is enough.
bool takes_pointers(const GameObject& o) {
    for (Image* i : o.get_components<Image>())
        if (i->enabled() && i->raycast_target) return true;
    for (Text* t : o.get_components<Text>())
        if (t->enabled() && t->raycast_target) return true;
    return enabled_component<Button>(o) || enabled_component<Toggle>(o) || enabled_component<Slider>(o) ||
           enabled_component<DriveButton>(o) || enabled_component<SteeringWheel>(o) ||
           enabled_component<ScrollRect>(o);
}

// What a press at an element reaches: the nearest element (itself or an ancestor) with a control, and
// the nearest scroll view.
struct Target {
    GameObject* control = nullptr;
    // These five all sit on the control object; more than one is set when that object carries
    // several.
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    DriveButton* drive = nullptr;
    SteeringWheel* wheel = nullptr;
    ScrollRect* scroll = nullptr;
};

// Control and scroll view are searched for independently on the way up, so a button inside a
// scroll view yields both. A null hit gives an empty Target, which lets callers pass hit_test's
// result unchecked.
Target target_of(GameObject* hit) {
    Target t;
    for (GameObject* o = hit; o;
         o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
        if (!t.control) {
            t.button = enabled_component<Button>(*o);
            t.toggle = enabled_component<Toggle>(*o);
            t.slider = enabled_component<Slider>(*o);
            t.drive = enabled_component<DriveButton>(*o);
            t.wheel = enabled_component<SteeringWheel>(*o);
            if (t.button || t.toggle || t.slider || t.drive || t.wheel) t.control = o;
        }
        if (!t.scroll) t.scroll = enabled_component<ScrollRect>(*o);
        if (t.control && t.scroll) break;
    }
    return t;
}

// Inactive counts as gone too, whether the object itself or an ancestor was switched off.
bool gone(const GameObject* o) {
    return !o || o->destroyed() || !o->active_in_hierarchy();
}

// Degrees from the wheel's centre to p, within -180..180: a point to the right gives 0, one
// straight below gives 90.
float pointer_angle(const SteeringWheel& wheel, Vec2 p, bool* ok) {
    const Vec2 d = p - rect_of(wheel.game_object()).center();
    // Too close to the centre to tell a direction: keep the last one.
    *ok = glm::dot(d, d) >= 1.0f;
    // y runs down, so this angle grows clockwise on screen: turning right is positive.
    return std::atan2(d.y, d.x) * 57.29577951308232f;
}

}  // namespace

// A showing full-screen ad answers for every point, so the covered areas matter only without one.
std::optional<std::string> covering_ad(const World& world, Vec2 point) {
    if (const auto* ads = world.find_service<services::AdMediation>())
        if (const auto shown = ads->showing())
            return "the full-screen " + std::string(services::ad_format_name(shown->format)) + " ad '" +
                   shown->ad_unit + "'";
    for (const CoveredArea& area : covered_areas(world))
        if (area.rect.contains(point)) return area.what;
    return std::nullopt;
}

GameObject* EventSystem::hit_test(Vec2 point) const {
    // What the platform draws over the interface takes the pointer first: a full-screen ad everywhere,
    // a banner where it lies.
    if (covering_ad(*world_, point)) return nullptr;
    const std::vector<DrawItem> items = draw_list(*world_);
    // Runs from the last drawn item, which is the topmost, and passes through items that take no
    // pointers, so a label without raycast_target leaves the button under it reachable.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->clip.contains(point) && it->rect.contains(point) && takes_pointers(*it->object))
            return it->object;
    return nullptr;
}

GameObject* EventSystem::control_at(Vec2 point) const {
    return target_of(hit_test(point)).control;
}

void EventSystem::pointer_down(PointerId id, Vec2 point) {
    if (pointers_.count(id)) pointer_cancel(id);  // a lost release: start over without a click
    GameObject* hit = hit_test(point);
    const Target t = target_of(hit);
    Pointer p;
    p.position = p.down_position = point;

    // A press on no control clears the selection. One on a drive button, a wheel or a control that
    // cannot currently be used leaves it as it was.
    const bool selectable = t.button || t.toggle || t.slider;
    if (!t.control || !selectable) {
        if (!t.control) selected_ = nullptr;
    } else if ((t.button && t.button->clickable()) || (t.toggle && t.toggle->clickable()) ||
               (t.slider && t.slider->draggable())) {
        selected_ = Ref<GameObject>(t.control);
    }
    if (t.button && t.button->clickable()) p.pressed = Ref<GameObject>(t.control);
    if (t.toggle && t.toggle->clickable()) p.pressed = Ref<GameObject>(t.control);
    if (t.slider && t.slider->draggable()) p.slider = Ref<Slider>(t.slider);
    if (t.drive) {
        p.drive = Ref<DriveButton>(t.drive);
        p.drive_over = true;
    }
    if (t.wheel) {
        p.wheel = Ref<SteeringWheel>(t.wheel);
        // Starting from the current value lets a wheel be caught on its way back without a jump:
        // value 0.5 with max_angle 120 resumes at 60 degrees.
        p.wheel_angle = t.wheel->value * t.wheel->max_angle;
        bool ok = false;
        p.wheel_last_angle = pointer_angle(*t.wheel, point, &ok);
    }
    // A control that drags by itself keeps the pointer; elsewhere a drag scrolls the view.
    if (t.scroll && !t.slider && !t.wheel) p.scroll = Ref<ScrollRect>(t.scroll);

    // Stored before any control is touched, so game code run by the slider's change event already
    // finds this pointer.
    Pointer& stored = pointers_[id] = p;
    if (SteeringWheel* w = stored.wheel.get()) {
        w->held = true;
        // Without this, a quick grab and release before the next frame would list the wheel twice
        // and return it at double speed.
        std::erase_if(returning_, [w](const Ref<SteeringWheel>& r) { return r.get() == w; });
    }
    if (DriveButton* d = stored.drive.get()) d->is_pressed = true;
    // Last: the slider's change event may run game code that presses or releases pointers.
    if (Slider* s = stored.slider.get()) s->set_value(s->value_at(point));
}

void EventSystem::pointer_move(PointerId id, Vec2 point) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering changes nothing
    Pointer& p = it->second;
    const Vec2 last = p.position;
    p.position = point;
    if (DriveButton* d = p.drive.get()) {
        // Hit testing again means that sliding off the button, or something appearing over it,
        // releases it, and sliding back presses it again.
        const bool over = target_of(hit_test(point)).drive == d;
        if (over != p.drive_over) {
            p.drive_over = over;
            refresh_drive(d);
        }
    }
    if (p.wheel) update_wheel(p, point);
    if (ScrollRect* s = p.scroll.get()) {
        // The first scroll covers the whole distance since the press, so the content catches up
        // with the pointer. Pressed at y 100, a move to 106 does nothing, 112 scrolls by 12, and
        // 115 then scrolls by 3.
        if (!p.dragging && glm::length(point - p.down_position) > kDragThreshold) {
            p.dragging = true;
            p.pressed = nullptr;  // a drag is not a click
            s->scroll_by(point - p.down_position);
        } else if (p.dragging) {
            s->scroll_by(point - last);
        }
    }
    // Last, as in pointer_down: the change event may call back into the event system.
    if (Slider* s = p.slider.get())
        if (s->draggable()) s->set_value(s->value_at(point));
}

// The final move runs first, so a release far from the last reported position still counts as a
// drag and not a click.
void EventSystem::pointer_up(PointerId id, Vec2 point) {
    if (!pointers_.count(id)) return;
    pointer_move(id, point);
    // Looked up again because the move may have fired a slider's change event, whose handler can
    // drop this pointer.
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    release(p, true, point);
}

void EventSystem::pointer_cancel(PointerId id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    release(p, false, p.position);
}

// Takes the first entry afresh each round instead of iterating, since a release can run handlers
// that change the map.
void EventSystem::cancel_all() {
    while (!pointers_.empty()) pointer_cancel(pointers_.begin()->first);
}

void EventSystem::release(Pointer& p, bool click, Vec2 point) {
    // The pointer is already forgotten, so the handlers below see the state a player would.
    if (DriveButton* d = p.drive.get()) refresh_drive(d);
    if (SteeringWheel* w = p.wheel.get()) {
        // The releasing pointer is already out of the map, so this asks whether another one still
        // turns the same wheel.
        const bool still_held = std::any_of(pointers_.begin(), pointers_.end(),
                                            [w](const auto& kv) { return kv.second.wheel.get() == w; });
        if (!still_held) {
            w->held = false;
            returning_.push_back(Ref<SteeringWheel>(w));
        }
    }
    if (Slider* s = p.slider.get()) {
        const bool still_held = std::any_of(pointers_.begin(), pointers_.end(),
                                            [s](const auto& kv) { return kv.second.slider.get() == s; });
        if (!still_held && s->spring_back) s->set_value(s->rest_value);
    }
    // Dragging is set only with a scroll view. Elsewhere a pointer may wander off a button and
    // still click by coming back before release.
    if (!click || p.dragging) return;
    GameObject* pressed = p.pressed.get();
    if (!pressed || gone(pressed)) return;
    const Target t = target_of(hit_test(point));
    if (t.control != pressed) return;  // released somewhere else: no click
    // Checked again because the control may have stopped being clickable since the press. The
    // selection is set before click(), so a handler that selects something else has the last word.
    if (t.button && t.button->clickable()) {
        selected_ = Ref<GameObject>(pressed);
        t.button->click();
    } else if (t.toggle && t.toggle->clickable()) {
        selected_ = Ref<GameObject>(pressed);
        t.toggle->click();
    }
}

// Recomputed from all pointers: with two thumbs on the button, lifting one leaves it pressed.
void EventSystem::refresh_drive(DriveButton* button) {
    bool held = false;
    for (const auto& [id, p] : pointers_)
        if (p.drive.get() == button && p.drive_over) held = true;
    // Called only when some pointer's hold on the button changes, so that keys pressing the same button
    // are not overridden every frame.
    button->is_pressed = held;
}

void EventSystem::update_wheel(Pointer& p, Vec2 point) {
    SteeringWheel* w = p.wheel.get();
    if (!w) return;
    bool ok = false;
    const float a = pointer_angle(*w, point, &ok);
    if (!ok) return;
    // Takes the short way across the seam at 180 degrees: from 179 to -179 the raw difference is
    // -358, which becomes +2.
    float d = std::fmod(a - p.wheel_last_angle, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    p.wheel_last_angle = a;
    const float limit = std::max(0.0f, w->max_angle);
    // Turning past the limit is discarded, not stored: at 120 of 120, another 30 stays at 120, and
    // turning back by 10 gives 110 at once.
    p.wheel_angle = std::clamp(p.wheel_angle + d, -limit, limit);
    w->value = limit > 0 ? p.wheel_angle / limit : 0.0f;
}

// A button or toggle stays held when the pointer slides off it, until a scroll drag begins; a
// drive button counts only while the pointer is over it.
bool EventSystem::is_held(const GameObject& object) const {
    for (const auto& [id, p] : pointers_) {
        if (p.pressed.get() == &object) return true;
        if (const Slider* s = p.slider.get(); s && &s->game_object() == &object) return true;
        if (const DriveButton* d = p.drive.get(); d && p.drive_over && &d->game_object() == &object)
            return true;
        if (const SteeringWheel* w = p.wheel.get(); w && &w->game_object() == &object) return true;
    }
    return false;
}

void EventSystem::wheel(Vec2 point, float notches) {
    ScrollRect* s = target_of(hit_test(point)).scroll;
    if (!s || !std::isfinite(notches)) return;
    const float step = notches * s->wheel_step;
    // A view that scrolls both ways takes the wheel vertically.
    s->scroll_by(s->vertical ? Vec2{0, step} : Vec2{step, 0});
}

void EventSystem::begin_frame(World& world) {
    // Unscaled time keeps wheels returning while game time is slowed or paused.
    const float dt = world.time_state().unscaled_delta_time;
    // Controls hidden or destroyed under a pointer let go, as if the pointer had left them.
    for (auto& [id, p] : pointers_) {
        if (DriveButton* d = p.drive.get(); d && gone(&d->game_object())) {
            // Cleared before the refresh so that this pointer no longer counts as holding the
            // button.
            p.drive = nullptr;
            refresh_drive(d);
        }
        if (SteeringWheel* w = p.wheel.get(); w && gone(&w->game_object())) {
            p.wheel = nullptr;
            w->held = false;
            returning_.push_back(Ref<SteeringWheel>(w));
        }
        if (Slider* s = p.slider.get(); s && gone(&s->game_object())) p.slider = nullptr;
        if (GameObject* o = p.pressed.get(); o && gone(o)) p.pressed = nullptr;
    }
    // Finished entries are only nulled here and swept after the loop, which keeps the iteration
    // valid.
    for (auto& r : returning_) {
        SteeringWheel* w = r.get();
        if (!w || w->held) {
            r = nullptr;
            continue;
        }
        const float limit = std::max(0.0f, w->max_angle);
        if (limit <= 0) {
            w->value = 0;
        } else {
            const float angle = std::clamp(w->value, -1.0f, 1.0f) * limit;
            // Steps in degrees, then converts back: from value 1 with max_angle 120, return_speed
            // 360 and a 1/60 s frame, 120 drops by 6 to 114, giving 0.95.
            w->value = move_towards(angle, 0.0f, std::max(0.0f, w->return_speed) * dt) / limit;
        }
        if (w->value == 0.0f) r = nullptr;
    }
    std::erase_if(returning_, [](const Ref<SteeringWheel>& r) { return !r; });
}

EventSystem& event_system(World& world) {
    if (auto* e = world.find_service<EventSystem>()) return *e;
    return world.provide(std::make_unique<EventSystem>(world));
}

}  // namespace trackbed::engine::ui
