// Turns SDL events into engine inputs: mouse and touches into the interface's pointer calls in reference
// coordinates (several touches at once), keys into platform::Input, game controllers into named axes,
// and reports what the player did to the replay recorder. Window keys (F3, F11) are not passed on.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/frontend/window/ad_card.hpp"
#include "engine/frontend/window/gamepad_axes.hpp"
#include "engine/frontend/window/replay_recorder.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/reference_layout.hpp"

namespace trackbed::engine::ui {
class DriveButton;
class ScrollRect;
class Slider;
}  // namespace trackbed::engine::ui

namespace trackbed::engine::frontend::window {

// The engine key for an SDL key code; nullopt for keys the engine does not name.
std::optional<platform::Key> key_from_sdl(SDL_Keycode code);

class InputBridge {
  public:
    InputBridge(World& world, ReplayRecorder& recorder, AdCard& ads);
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    // Handles one event for a window whose interface sits at `layout` (window units, as SDL's mouse).
    void handle(const SDL_Event& e, const ui::ReferenceLayout& layout);
    // The window lost focus: every key up (and recorded), every pointer cancelled, gamepad axes 0.
    void focus_lost();
    // The window has the focus again: the application hears how long the player was away.
    void focus_gained();
    // The replay clock the recorder writes waits in: game seconds, and real seconds while the game is
    // frozen (as the replay player counts them). Set by the loop before each frame's events.
    void set_clock(double seconds) { clock_ = seconds; }
    // Once per frame before the world steps: the controllers' work axes move the on-screen control
    // sliders that are showing, in draw order (Work1 the first, Work2 the second, ...), as a thumb on
    // each would; a slider a pointer holds stays with the pointer. Back at rest, a spring-back slider
    // returns to its rest value.
    void drive_sliders();
    // Once per frame before the world steps: the controllers' sticks, triggers and buttons as they
    // stand. SDL keeps a stick's place but holds back the event of its first movement after the
    // controller opened (it waits for a second reading to tell a resting stick from jitter, and a
    // browser's gamepad gives none at rest), so events alone can miss a whole push.
    void read_pads();

    bool overlay_requested() { return std::exchange(toggle_overlay_, false); }
    bool fullscreen_requested() { return std::exchange(toggle_fullscreen_, false); }
    int controllers() const { return static_cast<int>(pads_.size()); }

  private:
    struct Track {
        Ref<GameObject> pressed;  // the Button or Toggle the press selected
        Ref<ui::Slider> slider;   // the slider under the press
        float slider_value = 0;
        Vec2 down_at{0, 0};
        float moved = 0;             // furthest distance from down_at, reference units
        Ref<ui::DriveButton> drive;  // the drive button the press holds
        Ref<ui::ScrollRect> scroll;  // the scroll view the press went down in, and where it stood
        Vec2 scroll_from{0, 0};
    };
    struct Pad {
        SDL_GameController* controller;
        PadAxes axes;
    };

    platform::Input* input() const;
    double now() const;
    void key(SDL_Keycode code, bool down);
    void pointer_down(int id, Vec2 point);
    void pointer_move(int id, Vec2 point);
    void pointer_up(int id, Vec2 point);
    void slider_changed(Track& t);
    // A scroll a replay cannot repeat yet: noted in the recording as a comment with the new offset.
    void note_scroll(const ui::ScrollRect& view, Vec2 from);
    int finger_pointer(SDL_FingerID finger, bool allocate);
    void pad_added(int device_index);
    void pad_removed(SDL_JoystickID instance);
    void pad_event(const SDL_Event& e);
    void publish_axes();

    World& world_;
    ReplayRecorder& recorder_;
    AdCard& ads_;
    std::set<platform::Key> held_;
    std::map<int, Track> tracks_;
    std::map<SDL_FingerID, int> fingers_;
    std::set<int> card_pointers_;  // pointers the ad card took
    std::map<SDL_JoystickID, Pad> pads_;
    PadAxes axes_;                    // every controller's axes combined
    float mouse_tilt_ = 0;            // the tilt the resting mouse gives while no controller is connected
    Ref<ui::Slider> pad_sliders_[4];  // the slider each work axis moved last
    double clock_ = 0;
    std::optional<Uint64> away_since_;  // SDL ticks (ms) when the focus went, while it is away
    bool toggle_overlay_ = false;
    bool toggle_fullscreen_ = false;
};

}  // namespace trackbed::engine::frontend::window
