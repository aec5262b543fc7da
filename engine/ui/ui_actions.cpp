/*
 * Operates and reads the interface by object path, holding actions to what a player could do. An
 * action finds the object, checks that it is shown, has the right component and has a visible
 * area, then checks that the pointer would reach it at the chosen point. The first failed check
 * becomes the returned message, and an empty result means success. click() and hold() then send
 * pointer events, while set_slider() sets the value directly. text_of() and fill_of() need only
 * the object and its component, so they also read hidden elements.
 */
#include "engine/ui/ui_actions.hpp"

#include <cstdio>

#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace trackbed::engine::ui {
namespace {

std::string in_quotes(std::string_view path) {
    // Appended piece by piece: "'" + std::string(...) trips GCC 12's false overlap warning at -O3.
    std::string out;
    out.reserve(path.size() + 2);
    out += '\'';
    out += path;
    out += '\'';
    return out;
}

std::string point_text(Vec2 p) {
    // Coordinates too long for the buffer are cut short by snprintf, not written past its end.
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

GameObject* find(World& world, std::string_view path, ActionError& error) {
    GameObject* o = world.find(path);
    if (!o || o->destroyed()) error = "no object at " + in_quotes(path);
    // Tests the error, not the pointer, because a destroyed object can still be found. The caller
    // must pass an empty error, or a found object is reported as missing.
    return error ? nullptr : o;
}

ActionError why_hidden(const GameObject& o, std::string_view path) {
    if (o.active_in_hierarchy()) {
        // An active object can still be undrawn, so the root canvas is checked too.
        const Canvas* c = root_canvas_of(o);
        if (!c) return in_quotes(path) + " is not under a Canvas";
        if (!c->enabled())
            return in_quotes(path) + " is hidden: its canvas " + in_quotes(c->game_object().path()) +
                   " is disabled";
        return std::nullopt;
    }
    // Name the object that hides it: the inactive one nearest the root.
    const GameObject* hider = &o;
    // The walk goes on to the root instead of stopping at the first match: with HUD and HUD/Menu
    // both inactive, HUD/Menu/Play is blamed on HUD, since activating the menu alone would not
    // show it.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (!t->game_object().active_self()) hider = &t->game_object();
    if (hider == &o) return in_quotes(path) + " is hidden (inactive)";
    return in_quotes(path) + " is hidden: " + in_quotes(hider->path()) + " is inactive";
}

// The part of the element a player can see and touch, or an error.
ActionError visible_area(const GameObject& o, std::string_view path, Rect& area) {
    const Rect r = rect_of(o);
    // Callers aim at this area, not at the whole rectangle: an element from x 1800 to 2000 is
    // visible up to 1920, so its centre for a click is 1860.
    area = r.intersect(clip_of(o)).intersect(kReferenceRect);
    if (area.empty())
        return in_quotes(path) + " has no visible area (" + std::to_string(r.width) + " x " +
               std::to_string(r.height) + " at " + point_text(r.min()) +
               ", inside masks and the screen: none)";
    return std::nullopt;
}

ActionError reaches(World& world, const GameObject& o, std::string_view path, Vec2 point) {
    EventSystem& events = event_system(world);
    // Success means the control taking the pointer is this very object. The lookups below only
    // find out what to name in the message.
    if (events.control_at(point) == &o) return std::nullopt;
    // Asked before the hit test because the platform draws banners over the interface, so whatever
    // object lies beneath is not the real obstacle.
    if (auto ad = covering_ad(world, point))
        return in_quotes(path) + " is covered by " + *ad + " at " + point_text(point);
    GameObject* hit = events.hit_test(point);
    if (!hit)
        return "nothing takes the pointer at " + point_text(point) + " where " + in_quotes(path) + " is";
    return in_quotes(path) + " is covered by " + in_quotes(hit->path()) + " at " + point_text(point);
}

}  // namespace

ActionError check_visible(World& world, std::string_view path) {
    ActionError error;
    GameObject* o = find(world, path, error);
    if (!o) return error;
    return why_hidden(*o, path);
}

ActionError click(World& world, std::string_view path) {
    ActionError error;
    GameObject* o = find(world, path, error);
    if (!o) return error;
    if (auto e = why_hidden(*o, path)) return e;
    Button* b = o->get_component<Button>();
    Toggle* t = o->get_component<Toggle>();
    if (!b && !t) return in_quotes(path) + " has no Button or Toggle";
    // On an object with both components only the Button's state is checked.
    if (b) {
        if (!b->enabled()) return in_quotes(path) + ": its Button is disabled";
        if (!b->interactable) return in_quotes(path) + " is not interactable";
    } else {
        if (!t->enabled()) return in_quotes(path) + ": its Toggle is disabled";
        if (!t->interactable) return in_quotes(path) + " is not interactable";
    }
    Rect area;
    if (auto e = visible_area(*o, path, area)) return e;
    const Vec2 c = area.center();
    if (auto e = reaches(world, *o, path, c)) return e;
    EventSystem& events = event_system(world);
    // Press and release happen at one point, so the click goes through the event system like a
    // player's. The object is not used afterwards, since a click handler may destroy it.
    events.pointer_down(kActionPointer, c);
    events.pointer_up(kActionPointer, c);
    return std::nullopt;
}

// A value outside the slider's range is constrained, not reported as an error. No pointer goes
// down, so a spring_back slider is not sent back to its rest value by this call.
ActionError set_slider(World& world, std::string_view path, float value) {
    ActionError error;
    GameObject* o = find(world, path, error);
    if (!o) return error;
    if (auto e = why_hidden(*o, path)) return e;
    Slider* s = o->get_component<Slider>();
    if (!s) return in_quotes(path) + " has no Slider";
    if (!s->enabled()) return in_quotes(path) + ": its Slider is disabled";
    if (!s->interactable) return in_quotes(path) + " is not interactable";
    Rect area;
    if (auto e = visible_area(*o, path, area)) return e;
    // Where a finger would be for this value, kept just inside the visible part (the far edge itself
    // belongs to the next element).
    Vec2 p = s->point_for(value);
    // The area is known not to be empty here, which keeps the clamp bounds in order. If a mask
    // hides the value's own point, the nearest visible point is tested in its place, so the value
    // can still be set.
    p.x = std::clamp(p.x, area.left(), std::nextafter(area.right(), area.left()));
    p.y = std::clamp(p.y, area.top(), std::nextafter(area.bottom(), area.top()));
    if (auto e = reaches(world, *o, path, p)) return e;
    // Set exactly rather than through the point, which would round the value to the rectangle's pixels.
    s->set_value(value);
    return std::nullopt;
}

ActionError hold(World& world, std::string_view path) {
    ActionError error;
    GameObject* o = find(world, path, error);
    if (!o) return error;
    if (auto e = why_hidden(*o, path)) return e;
    DriveButton* d = o->get_component<DriveButton>();
    if (!d) return in_quotes(path) + " has no DriveButton";
    if (!d->enabled()) return in_quotes(path) + ": its DriveButton is disabled";
    Rect area;
    if (auto e = visible_area(*o, path, area)) return e;
    const Vec2 c = area.center();
    if (auto e = reaches(world, *o, path, c)) return e;
    // The pointer stays down after this returns, until release() cancels it by the same id.
    event_system(world).pointer_down(kHoldPointer, c);
    return std::nullopt;
}

void release(World& world) {
    event_system(world).pointer_cancel(kHoldPointer);
}

std::optional<std::string> text_of(World& world, std::string_view path, std::string* error) {
    ActionError e;
    GameObject* o = find(world, path, e);
    if (o) {
        const Text* t = o->get_component<Text>();
        // The object's own Text wins; looking in the children lets a button's path give its label.
        if (!t) t = o->get_component_in_children<Text>(true);
        if (t) return t->text;
        e = in_quotes(path) + " has no Text";
    }
    // An error is always present here: either find() set it or the missing component did.
    if (error) *error = *e;
    return std::nullopt;
}

std::optional<float> fill_of(World& world, std::string_view path, std::string* error) {
    ActionError e;
    GameObject* o = find(world, path, e);
    if (o) {
        // Looks only at the object itself, unlike text_of(), so the path must name the Image.
        if (const Image* i = o->get_component<Image>()) return i->fill_amount();
        e = in_quotes(path) + " has no Image";
    }
    if (error) *error = *e;
    return std::nullopt;
}

}  // namespace trackbed::engine::ui
