// Vectors, quaternions and the game's Euler convention: degrees, applied z, then x, then y
// (so a rotation is Ry * Rx * Rz), read back with each angle in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace trackbed::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// Wraps an angle in degrees into [0, 360); -0 and values that round to 360 read 0.
float wrap_degrees(float degrees);

// Rotation from Euler angles in degrees (x pitch, y yaw, z roll), applied z, then x, then y.
Quat quat_from_euler(const Vec3& degrees);

// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of quat_from_euler up to the
// usual ambiguity (the x angle comes back in [0, 90] or [270, 360)).
Vec3 euler_from_quat(const Quat& q);

// Rotation that looks along `forward` with `up` as close to up as possible; identity for a zero vector.
Quat look_rotation(const Vec3& forward, const Vec3& up = kUp);

// Signed angle in degrees from a to b, both wrapped; result in (-180, 180].
float delta_angle(float from_degrees, float to_degrees);

float clamp01(float v);
float lerp(float a, float b, float t);
float move_towards(float current, float target, float max_delta);

}  // namespace trackbed::engine
