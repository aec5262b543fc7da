// [SECTION] Keys
// [SECTION] Pointers (mouse, touches) and what the recorder hears of them
// [SECTION] Game controllers
#include "engine/frontend/window/input_bridge.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/application.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

namespace trackbed::engine::frontend::window {
namespace {

using platform::Key;

// Routes each SDL event given to handle() into key, pointer or controller code, which passes it to
// the engine's services and tells the recorder what changed. Presses live on between events in
// maps: keys in held_, pointers in tracks_ or, when the ad card took them, in card_pointers_.
// Controller events only refresh axes_, which drive_sliders() later turns into slider movement.
// Recorded entries are stamped with clock_, so set_clock() has to run before the events of a
// frame.
constexpr int kMousePointer = 0;

// The nearest object, from the hit element up, that handles pointers; the event system resolves a hit
// the same way.
GameObject* nearest_handler(GameObject* o) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr)
        if (o->get_component<ui::Button>() || o->get_component<ui::Toggle>() ||
            o->get_component<ui::Slider>() || o->get_component<ui::DriveButton>() ||
            o->get_component<ui::SteeringWheel>())
            return o;
    return nullptr;
}

bool clickable(const GameObject& o) {
    // The Button decides alone when an object carries both components; the Toggle is asked only in
    // its absence.
    if (const auto* b = o.get_component<ui::Button>()) return b->clickable();
    if (const auto* t = o.get_component<ui::Toggle>()) return t->clickable();
    return false;
}

ui::ScrollRect* scroll_view_of(GameObject* o) {
    // Accepts null, so a hit test that found nothing can be passed straight in. With nested scroll
    // views the innermost one wins.
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->game_object().get_component<ui::ScrollRect>()) return s;
    return nullptr;
}

bool inside_scroll_view(GameObject& o) {
    return scroll_view_of(&o) != nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// [SECTION] Keys
// ---------------------------------------------------------------------------------------------------

std::optional<Key> key_from_sdl(SDL_Keycode c) {
    if (c >= SDLK_a && c <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDLK_F1));
    switch (c) {
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button pauses, as Escape does
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        default:
            return std::nullopt;
    }
}

InputBridge::InputBridge(World& world, ReplayRecorder& recorder, AdCard& ads)
    : world_(world), recorder_(recorder), ads_(ads) {
    // Controllers already plugged in arrive as added events once the subsystem is up.
}

InputBridge::~InputBridge() {
    // The bridge owns the handles opened in pad_added, so it has to be destroyed while SDL's
    // controller subsystem is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

platform::Input* InputBridge::input() const {
    return world_.find_service<platform::Input>();
}

double InputBridge::now() const {
    return clock_;
}

void InputBridge::key(SDL_Keycode code, bool down) {
    if (code == SDLK_F3 || code == SDLK_F11) {  // the window's own keys
        if (down) (code == SDLK_F3 ? toggle_overlay_ : toggle_fullscreen_) = true;
        return;
    }
    const std::optional<Key> k = key_from_sdl(code);
    if (!k) return;
    // Escape (or the back button) closes a full-screen ad, as its close button does; the game under
    // the ad never hears it.
    if (*k == Key::Escape && ads_.covering(world_)) {
        if (down && ads_.close(world_)) recorder_.ad(now(), true);
        return;
    }
    // Only changes count: a repeat of a held key or the release of a key pressed before the window had
    // focus is not an action.
    if (down == (held_.count(*k) > 0)) return;
    if (down)
        held_.insert(*k);
    else
        held_.erase(*k);
    if (platform::Input* in = input()) down ? in->press(*k) : in->release(*k);
    recorder_.key(now(), *k, down);
}

void InputBridge::focus_gained() {
    if (!away_since_) return;
    const double away = static_cast<double>(SDL_GetTicks64() - *away_since_) / 1000.0;
    away_since_.reset();
    if (auto* app = world_.find_service<platform::Application>()) app->note_resumed(away);
}

void InputBridge::focus_lost() {
    if (!away_since_) away_since_ = SDL_GetTicks64();
    for (Key k : held_) recorder_.key(now(), k, false);
    held_.clear();
    if (platform::Input* in = input()) in->release_all();
    if (auto* es = world_.find_service<ui::EventSystem>()) es->cancel_all();
    for (auto& [id, t] : tracks_) slider_changed(t);  // a spring-back slider returns when let go
    tracks_.clear();
    fingers_.clear();
    if (!card_pointers_.empty()) ads_.pointer_up(world_, {-1, -1});  // off every part: nothing acts
    card_pointers_.clear();
    for (auto& [id, pad] : pads_) pad.axes = PadAxes{};
    mouse_tilt_ = 0;
    publish_axes();
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Pointers (mouse, touches) and what the recorder hears of them
// ---------------------------------------------------------------------------------------------------

void InputBridge::slider_changed(Track& t) {
    // The Ref yields null once the slider is gone, for example after a click loaded another scene.
    ui::Slider* s = t.slider.get();
    if (!s) return;
    const float v = s->value();
    // Compared with the last value reported for this press, so a pointer resting on a slider adds
    // nothing to the recording.
    if (v != t.slider_value) {
        t.slider_value = v;
        recorder_.slider(now(), s->game_object().path(), v);
    }
}

void InputBridge::note_scroll(const ui::ScrollRect& view, Vec2 from) {
    const Vec2 to = view.content_offset();
    // Start and end offsets are compared, so a drag that ends where it began leaves no note.
    if (to == from) return;
    recorder_.scroll(now(), view.game_object().path(), to.x, to.y);
}

void InputBridge::pointer_down(int id, Vec2 p) {
    if (ads_.covering(world_)) {
        ads_.pointer_down(world_, p);
        card_pointers_.insert(id);
        return;
    }
    ui::EventSystem& es = ui::event_system(world_);
    Track t;
    t.down_at = p;
    if (ui::ScrollRect* view = scroll_view_of(es.hit_test(p))) {
        t.scroll = Ref<ui::ScrollRect>(view);
        t.scroll_from = view->content_offset();
    }
    if (GameObject* h = nearest_handler(es.hit_test(p)))
        if (auto* s = h->get_component<ui::Slider>(); s && s->draggable()) {
            t.slider = Ref<ui::Slider>(s);
            t.slider_value = s->value();
        }
    es.pointer_down(id, p);
    // The engine's own hit testing decides what was pressed: the press selects it.
    if (GameObject* sel = es.selected(); sel && clickable(*sel) && es.is_held(*sel))
        t.pressed = Ref<GameObject>(sel);
    // A drive button held by a finger or the mouse: replays press them with keys, so the recording
    // notes the hold for whoever turns it into a replay.
    if (GameObject* h = nearest_handler(es.hit_test(p)))
        if (auto* d = h->get_component<ui::DriveButton>(); d && d->is_pressed) {
            t.drive = Ref<ui::DriveButton>(d);
            recorder_.note(now(), "hold " + h->path());
        }
    slider_changed(t);
    tracks_[id] = t;
}

void InputBridge::pointer_move(int id, Vec2 p) {
    if (card_pointers_.count(id)) return;
    auto* es = world_.find_service<ui::EventSystem>();
    if (!es) return;
    es->pointer_move(id, p);
    if (auto it = tracks_.find(id); it != tracks_.end()) {
        // Keeps the furthest distance, not the current one: a pointer that goes 40 units out and
        // comes back still has moved at 40, so it can still count as a scroll.
        it->second.moved = std::max(it->second.moved, glm::length(p - it->second.down_at));
        slider_changed(it->second);
    }
}

void InputBridge::pointer_up(int id, Vec2 p) {
    if (card_pointers_.erase(id)) {
        const AdCard::Acted acted = ads_.pointer_up(world_, p);
        if (acted == AdCard::Acted::Closed) recorder_.ad(now(), true);
        if (acted == AdCard::Acted::Visited) recorder_.ad(now(), false);
        return;
    }
    auto* es = world_.find_service<ui::EventSystem>();
    if (!es) return;
    auto it = tracks_.find(id);
    if (it != tracks_.end()) {
        Track& t = it->second;
        // The click happens inside pointer_up, and what it does (a scene load, a hidden panel) must not
        // hide it from the recorder: decide before.
        if (GameObject* pressed = t.pressed.get(); pressed && es->is_held(*pressed) && clickable(*pressed)) {
            const bool scrolled = t.moved > ui::kDragThreshold && inside_scroll_view(*pressed);
            if (!scrolled && nearest_handler(es->hit_test(p)) == pressed)
                recorder_.click(now(), pressed->path());
        }
    }
    es->pointer_up(id, p);
    if (it != tracks_.end()) {
        slider_changed(it->second);
        if (const ui::ScrollRect* view = it->second.scroll.get()) note_scroll(*view, it->second.scroll_from);
        if (const ui::DriveButton* d = it->second.drive.get())
            recorder_.note(now(), "release " + d->game_object().path());
        tracks_.erase(it);
    }
}

int InputBridge::finger_pointer(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 1;  // touches are pointers 1 and up (the lowest free one); the mouse is 0
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

void InputBridge::handle(const SDL_Event& e, const ui::ReferenceLayout& layout) {
    auto mouse_point = [&](int x, int y) {
        return layout.to_reference({static_cast<float>(x), static_cast<float>(y)});
    };
    auto finger_point = [&](float x, float y) {
        return layout.to_reference({x * layout.window.x, y * layout.window.y});
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0) key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_down(kMousePointer, mouse_point(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_up(kMousePointer, mouse_point(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (e.motion.state & SDL_BUTTON_LMASK) {
                pointer_move(kMousePointer, mouse_point(e.motion.x, e.motion.y));
            } else {
                // Only the resting mouse tilts: a press on a pedal or a slider keeps the steering where
                // it was, so the pedals stay usable in the tilt scheme.
                mouse_tilt_ = mouse_tilt(static_cast<float>(e.motion.x), layout.window.x);
                publish_axes();
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID && !ads_.covering(world_)) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const float notches =
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                ui::EventSystem& es = ui::event_system(world_);
                ui::ScrollRect* view = scroll_view_of(es.hit_test(mouse_point(x, y)));
                const Vec2 from = view ? view->content_offset() : Vec2{0, 0};
                es.wheel(mouse_point(x, y), notches);
                if (view) note_scroll(*view, from);
            }
            break;
        case SDL_FINGERDOWN:
            pointer_down(finger_pointer(e.tfinger.fingerId, true), finger_point(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (const int id = finger_pointer(e.tfinger.fingerId, false); id > 0)
                pointer_move(id, finger_point(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (const int id = finger_pointer(e.tfinger.fingerId, false); id > 0) {
                pointer_up(id, finger_point(e.tfinger.x, e.tfinger.y));
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_gained();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            pad_added(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pad_removed(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad_event(e);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Game controllers
// ---------------------------------------------------------------------------------------------------

void InputBridge::pad_added(int device_index) {
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) return;
    // Pads are keyed by instance id because device indices shift as controllers come and go, while
    // later events name the instance.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (pads_.count(id)) {
        // SDL counts openings of one controller, so this close balances the second open and the
        // stored handle stays valid.
        SDL_GameControllerClose(gc);  // the same controller announced twice
        return;
    }
    pads_[id] = Pad{gc, {}};
}

void InputBridge::pad_removed(SDL_JoystickID instance) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    publish_axes();  // its axes drop to 0: the vehicle coasts
}

namespace {

// A controller's sticks, triggers and buttons as SDL holds them now.
PadAxes read_pad(SDL_GameController* gc) {
    auto axis = [gc](SDL_GameControllerAxis a) {
        return static_cast<float>(SDL_GameControllerGetAxis(gc, a)) / 32767.0f;
    };
    auto button = [gc](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(gc, b) != 0; };
    return pad_axes(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY),
                    axis(SDL_CONTROLLER_AXIS_RIGHTX), axis(SDL_CONTROLLER_AXIS_RIGHTY),
                    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
                    button(SDL_CONTROLLER_BUTTON_DPAD_UP), button(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
}

}  // namespace

void InputBridge::pad_event(const SDL_Event& e) {
    const SDL_JoystickID id = e.type == SDL_CONTROLLERAXISMOTION ? e.caxis.which : e.cbutton.which;
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    it->second.axes = read_pad(it->second.controller);
    publish_axes();
}

void InputBridge::read_pads() {
    bool changed = false;
    for (auto& [id, pad] : pads_) {
        const PadAxes now = read_pad(pad.controller);
        if (now == pad.axes) continue;
        pad.axes = now;
        changed = true;
    }
    if (changed) publish_axes();
}

void InputBridge::publish_axes() {
    PadAxes all;
    for (const auto& [id, pad] : pads_) all = combine(all, pad.axes);
    axes_ = all;
    platform::Input* in = input();
    if (!in) return;
    in->set_axis("Horizontal", all.horizontal);
    // A desktop has no tilt sensor: the tilt scheme steers with a controller's left stick, or without one
    // with the mouse's place across the window (the pedals, which every scheme keeps, take presses).
    in->set_axis("Tilt", pads_.empty() ? mouse_tilt_ : all.horizontal);
    in->set_axis("Vertical", all.vertical);
    in->set_axis("Throttle", all.throttle);
    in->set_axis("Brake", all.brake);
    static const char* const work[] = {"Work1", "Work2", "Work3", "Work4"};
    for (int i = 0; i < 4; ++i) in->set_axis(work[i], all.work[i]);
}

}  // namespace trackbed::engine::frontend::window

namespace trackbed::engine::frontend::window {

void InputBridge::drive_sliders() {
    // The sliders showing now, in draw order, that no pointer holds.
    std::vector<ui::Slider*> showing;
    for (const ui::DrawItem& item : ui::draw_list(world_))
        if (auto* s = item.object->get_component<ui::Slider>(); s && s->draggable()) showing.push_back(s);
    auto held_by_pointer = [&](const ui::Slider* s) {
        return std::any_of(tracks_.begin(), tracks_.end(),
                           [s](const auto& t) { return t.second.slider.get() == s; });
    };
    // Work1 takes the first free showing slider, Work2 the next, and so on.
    ui::Slider* targets[4] = {};
    std::size_t next = 0;
    for (ui::Slider*& target : targets)
        while (next < showing.size() && !target) {
            ui::Slider* s = showing[next++];
            if (!held_by_pointer(s)) target = s;
        }
    auto moved_now = [&](const ui::Slider* s) {
        for (int i = 0; i < 4; ++i)
            if (targets[i] == s && axes_.work[i] != 0.0f) return true;
        return false;
    };
    // A slider an axis moved is let go once no axis moves it (the axis rested, or the panel changed
    // under it): a spring-back lever returns to rest.
    for (Ref<ui::Slider>& ref : pad_sliders_) {
        ui::Slider* last = ref.get();
        if (!last || moved_now(last)) continue;
        ref = {};
        if (last->spring_back && !held_by_pointer(last) &&
            last->value() != last->constrain(last->rest_value)) {
            last->set_value(last->rest_value);
            recorder_.slider(now(), last->game_object().path(), last->value());
        }
    }
    for (int i = 0; i < 4; ++i) {
        ui::Slider* target = targets[i];
        const float a = axes_.work[i];
        if (!target || a == 0.0f) continue;
        // -1..1 around the rest value: full deflection reaches either end of the range.
        const float rest = target->constrain(target->rest_value);
        const float v = target->constrain(a > 0 ? rest + a * (target->max_value - rest)
                                                : rest + a * (rest - target->min_value));
        pad_sliders_[i] = Ref<ui::Slider>(target);
        if (v != target->value()) {
            target->set_value(v);
            recorder_.slider(now(), target->game_object().path(), target->value());
        }
    }
}

}  // namespace trackbed::engine::frontend::window
