/*
 * Turns a part by a small step and keeps it inside its range; the three turning functions share
 * Unwrap and Clamp and differ in the angle they read and write.
 */
#include "game/vehicles/JointMath.hpp"

namespace trackbed::game::joints {

float Unwrap(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

void TurnLocalX(engine::Transform& part, float delta, float lo, float hi) {
    // A part at -10 reads back as 350; without the unwrap, a step in a range of -55..0 would clamp
    // it to 0.
    const float x = Clamp(Unwrap(part.local_euler_angles().x) + delta, lo, hi);
    part.set_local_euler_angles({x, 0.0f, 0.0f});
}

void TurnLocalY(engine::Transform& part, float delta, float lo, float hi) {
    const float y = Clamp(Unwrap(part.local_euler_angles().y) + delta, lo, hi);
    part.set_local_euler_angles({0.0f, y, 0.0f});
}

void PitchWorld(engine::Transform& part, float delta, float lo, float hi) {
    const engine::Vec3 e = part.euler_angles();
    const float x = Clamp(Unwrap(e.x) + delta, lo, hi);
    part.set_euler_angles({x, e.y, e.z});
}

}  // namespace trackbed::game::joints
