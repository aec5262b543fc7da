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

Quat quat_from_euler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
    const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
    const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

Vec3 euler_from_quat(const Quat& qin) {
    const Quat q = glm::normalize(qin);
    // For R = Ry(y) Rx(x) Rz(z): m21 = -sin x, m20 = cos x sin y, m22 = cos x cos y,
    // m01 = cos x sin z, m11 = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(q);
    auto at = [&](int row, int col) { return m[col][row]; };
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    auto tidy = [](float rad) {
        float d = wrap_degrees(glm::degrees(rad));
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

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

}  // namespace trackbed::engine
