// The angle rules every working part of a vehicle follows: an Euler angle read back in [0, 360) is
// unwrapped before it changes, the change is clamped to the part's range, and the new angle is written
// back either about one local axis (the other two local components cleared) or as a pitch in the world.
#pragma once

#include "engine/core/transform.hpp"

namespace trackbed::game::joints {

// Degrees above 180 have 360 subtracted (350 -> -10, 270 -> -90); exactly 180 stays 180.
float Unwrap(float degrees);

// lo when v is below lo, otherwise hi when v is above hi, otherwise v. lo is tested first, so a range
// written the wrong way round (lo > hi) sends anything below lo to lo and everything else to hi.
float Clamp(float v, float lo, float hi);

// The two tests a part makes every frame with its slider value v, in this order and both strict: above
// `upper` it turns by `rate_above`, then below `lower` by `rate_below` (degrees or metres per game second).
// Between the thresholds nothing moves, and the speed never depends on how far the slider is pushed.
struct Rule {
    float upper = 0.0f;
    float rate_above = 0.0f;
    float lower = 0.0f;
    float rate_below = 0.0f;
    float lo = 0.0f;  // the part's range
    float hi = 0.0f;
};

// Runs both tests of `rule`; `move(delta, lo, hi)` performs one change.
template <class Move>
void Drive(float v, const Rule& rule, float dt, Move&& move) {
    if (v > rule.upper) move(rule.rate_above * dt, rule.lo, rule.hi);
    if (v < rule.lower) move(rule.rate_below * dt, rule.lo, rule.hi);
}

// Local x: reads local Euler x, unwraps, adds delta, clamps and writes (x, 0, 0).
void TurnLocalX(engine::Transform& part, float delta, float lo, float hi);
// Local y: reads local Euler y, unwraps, adds delta, clamps and writes (0, y, 0).
void TurnLocalY(engine::Transform& part, float delta, float lo, float hi);
// World pitch: reads the world Euler angles (x, y, z), unwraps x, adds delta, clamps and sets the world
// rotation from (x, y, z) with y and z as read. On a slope the part stops at a different angle to the
// vehicle's body, because the range is the pitch in the world.
void PitchWorld(engine::Transform& part, float delta, float lo, float hi);

}  // namespace trackbed::game::joints
