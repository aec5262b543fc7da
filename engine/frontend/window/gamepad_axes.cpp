/*
 * Converts raw stick, trigger, button and mouse readings into the game's axes. Each analogue
 * reading passes through dead_zone first, and larger() then settles which source wins when several
 * drive one axis. The functions keep no state.
 */
#include "engine/frontend/window/gamepad_axes.hpp"

#include <algorithm>
#include <cmath>

namespace trackbed::engine::frontend::window {

float dead_zone(float v, float zone) {
    if (std::isnan(v)) return 0.0f;
    const float a = std::abs(v);
    if (a <= zone) return 0.0f;
    // With a zone of 0.15, a deflection of 0.575 gives 0.425 / 0.85 = 0.5, with the sign put back.
    return std::copysign(std::min(1.0f, (a - zone) / (1.0f - zone)), v);
}

float larger(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

PadAxes pad_axes(float lx, float ly, float rx, float ry, float lt, float rt, bool lb, bool rb, bool up,
                 bool down) {
    PadAxes a;
    a.horizontal = dead_zone(lx, kStickDeadZone);
    // Both triggers are set before `vertical`, which reads them: throttle 1 and brake 0.3 make
    // 0.7, beating a stick at 0.4.
    a.throttle = dead_zone(rt, kTriggerDeadZone);
    a.brake = dead_zone(lt, kTriggerDeadZone);
    // Sticks report y down; the game's Vertical is up (forwards). Triggers drive as well.
    a.vertical = larger(-dead_zone(ly, kStickDeadZone), a.throttle - a.brake);
    // The control sliders are upright levers: the right stick's push up raises the first one.
    a.work[0] = -dead_zone(ry, kStickDeadZone);
    a.work[1] = dead_zone(rx, kStickDeadZone);
    // Both shoulders held cancel to 0.
    a.work[2] = (rb ? 1.0f : 0.0f) - (lb ? 1.0f : 0.0f);
    a.work[3] = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
    return a;
}
PadAxes combine(const PadAxes& a, const PadAxes& b) {
    PadAxes c;
    c.horizontal = larger(a.horizontal, b.horizontal);
    c.vertical = larger(a.vertical, b.vertical);
    c.throttle = larger(a.throttle, b.throttle);
    c.brake = larger(a.brake, b.brake);
    for (int i = 0; i < 4; ++i) c.work[i] = larger(a.work[i], b.work[i]);
    return c;
}

float mouse_tilt(float mouse_x, float window_width) {
    // Written as a negation so that a NaN width is refused too.
    if (!(window_width > 0)) return 0.0f;
    const float half = window_width * 0.5f;
    // In a 1000-pixel window full lock is at 500 + 400 = 900; x = 700 gives 0.5, or about 0.47
    // after the dead zone.
    const float off = std::clamp((mouse_x - half) / (half * kMouseTiltReach), -1.0f, 1.0f);
    return dead_zone(off, kMouseTiltDeadZone);
}

}  // namespace trackbed::engine::frontend::window
