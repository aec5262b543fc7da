#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace trackbed::engine {

float wrap_degrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f || w == 0.0f) w = 0.0f;  // fmod of a tiny negative can round up to 360; -0 reads 0
    return w;
}

namespace {
// The turn about one axis. Most turns made every frame are about one axis only: a turn of +0 is
// given as angleAxis gives it (cos 0 = 1, the axis times +0), without its sine and cosine.
Quat axis_turn(float radians, const Vec3& axis) {
    if (radians == 0.0f && !std::signbit(radians)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(radians, axis);
}
}  // namespace

Quat quat_from_euler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = axis_turn(r.x, Vec3{1, 0, 0});
    const Quat qy = axis_turn(r.y, Vec3{0, 1, 0});
    const Quat qz = axis_turn(r.z, Vec3{0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

Vec3 euler_from_quat(const Quat& qin) {
    // In double: near a pitch of 90 degrees the yaw and roll come from small matrix entries.
    const glm::dquat q = glm::normalize(glm::dquat(qin));
    // For R = Ry(y) Rx(x) Rz(z): m12 = -sin x, m02 = cos x sin y, m22 = cos x cos y,
    // m10 = cos x sin z, m11 = cos x cos z (row, column).
    const glm::dmat3 m = glm::mat3_cast(q);
    auto at = [&](int row, int col) { return m[col][row]; };
    const double sx = -at(1, 2);
    const double cx = std::hypot(at(1, 0), at(1, 1));
    // atan2 keeps the pitch exact right up to 90 degrees (asin of a value near 1 does not).
    const double x = std::atan2(sx, cx);
    double y, z;
    if (cx > 1e-4) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y - z (pitch down) or y + z (pitch up) is defined; fold it into the yaw.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0;
    }
    auto tidy = [](double rad) {
        float d = wrap_degrees(static_cast<float>(glm::degrees(rad)));
        // Round away float noise so that 90 reads 90, not 89.99999.
        const float r = std::round(d * 1000.0f) / 1000.0f;
        if (std::abs(r - d) < 2e-4f) d = r;
        return d >= 360.0f ? 0.0f : d;
    };
    return {tidy(x), tidy(y), tidy(z)};
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat{1, 0, 0, 0};
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, -1}, f);  // looking straight up or down
    if (glm::length(r) < 1e-6f) r = Vec3{1, 0, 0};
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float delta_angle(float from_degrees, float to_degrees) {
    float d = wrap_degrees(to_degrees - from_degrees);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

}  // namespace trackbed::engine
