// What a game controller's sticks, triggers and buttons mean to the game: "Horizontal" (left stick x),
// "Vertical" (left stick up, or right trigger minus left trigger), "Throttle" and "Brake" (the
// triggers), and "Work1".."Work4" (right stick up/down and left/right, shoulders, d-pad up/down) that
// the window puts onto the control sliders showing. Dead zones keep a resting stick at exactly 0.
#pragma once

namespace trackbed::engine::frontend::window {

inline constexpr float kStickDeadZone = 0.15f;
inline constexpr float kTriggerDeadZone = 0.05f;

struct PadAxes {
    float horizontal = 0, vertical = 0, throttle = 0, brake = 0;  // -1..1 (throttle, brake 0..1)
    float work[4] = {0, 0, 0, 0};
    bool operator==(const PadAxes&) const = default;
};

// 0 inside the zone, then rescaled so that the edge of the zone is 0 and full deflection is 1.
float dead_zone(float value, float zone);
// Whichever has the larger magnitude (the first on a tie).
float larger(float a, float b);

// One controller's state: sticks -1..1 with y down (as SDL reports), triggers 0..1.
PadAxes pad_axes(float left_x, float left_y, float right_x, float right_y, float left_trigger,
                 float right_trigger, bool left_shoulder, bool right_shoulder, bool dpad_up, bool dpad_down);

// Several controllers at once: per axis, the largest deflection.
PadAxes combine(const PadAxes& a, const PadAxes& b);

// The tilt a desktop without a controller reads from the mouse: its horizontal place in the window,
// -1 at the left edge's side to 1 at the right's. Full lock comes a tenth of the width before either edge
// (a pointer need not be pushed off the window) and a small zone about the middle is straight ahead.
inline constexpr float kMouseTiltDeadZone = 0.05f;
inline constexpr float kMouseTiltReach = 0.8f;  // of the half width, for full lock
float mouse_tilt(float mouse_x, float window_width);

}  // namespace trackbed::engine::frontend::window
