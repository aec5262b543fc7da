#include "engine/frontend/window/meshes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trackbed::engine::frontend::window {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

void quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A disc cap of radius 0.5 at height y facing `up_sign`.
void add_cap(MeshData& m, int segments, float y, float up_sign) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 n{0, up_sign, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
        m.vertices.push_back({{x, y, z}, n, {x + 0.5f, z + 0.5f}});
    }
    for (int i = 0; i < segments; ++i)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(i),
                                           centre + 2 + static_cast<std::uint32_t>(i)});
}

// Rows of a surface of revolution about y: each ring is (radius, y, normal radial part, normal y, v).
struct Ring {
    float radius, y, nr, ny, v;
};

void add_revolution(MeshData& m, int segments, const std::vector<Ring>& rings) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const auto cols = static_cast<std::uint32_t>(segments + 1);
    for (const Ring& r : rings)
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = kTau * u;
            const float c = std::cos(a), s = std::sin(a);
            m.vertices.push_back({{r.radius * c, r.y, r.radius * s},
                                  glm::normalize(Vec3{r.nr * c, r.ny, r.nr * s}),
                                  {u, r.v}});
        }
    for (std::uint32_t j = 0; j + 1 < rings.size(); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = base + j * cols + i;
            quad(m, a, a + 1, a + 1 + cols, a + cols);
        }
}

}  // namespace

int detail_segments(int level) {
    constexpr int kSegments[kDetailLevels] = {32, 16, 10};
    return kSegments[std::clamp(level, 0, kDetailLevels - 1)];
}

int detail_for_pixel_radius(float pixels) {
    // A polygon of n sides strays r (1 - cos(pi / n)) from its circle: 16 sides stay under half a pixel
    // up to a radius of 25 pixels, 10 sides up to 10.
    if (pixels > 24.0f) return 0;
    if (pixels > 9.0f) return 1;
    return 2;
}

void fix_winding(MeshData& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 n = a.normal + b.normal + c.normal;
        // Clockwise seen from the side the normals point to, in a left-handed frame.
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), n) > 0.0f)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

MeshData make_box() {
    MeshData m;
    // For each face: normal, and the two in-plane axes the face's u and v run along.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vec2& c : corners)
            m.vertices.push_back({f[0] * 0.5f + f[1] * (c.x - 0.5f) + f[2] * (c.y - 0.5f), f[0], c});
        quad(m, base, base + 1, base + 2, base + 3);
    }
    fix_winding(m);
    return m;
}

MeshData make_plane() {
    MeshData m;
    const Vec3 n{0, 1, 0};
    m.vertices = {{{-0.5f, 0, -0.5f}, n, {0, 0}},
                  {{0.5f, 0, -0.5f}, n, {1, 0}},
                  {{0.5f, 0, 0.5f}, n, {1, 1}},
                  {{-0.5f, 0, 0.5f}, n, {0, 1}}};
    quad(m, 0, 1, 2, 3);
    fix_winding(m);
    return m;
}

MeshData make_cylinder(int segments) {
    MeshData m;
    add_revolution(m, segments, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}});
    add_cap(m, segments, 0.5f, 1);
    add_cap(m, segments, -0.5f, -1);
    fix_winding(m);
    return m;
}

MeshData make_sphere(int segments, int rings) {
    MeshData m;
    std::vector<Ring> rs;
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        const float phi = std::numbers::pi_v<float> * (v - 0.5f);  // -90..90 degrees of latitude
        // Nudge the poles off the axis so that their normals stay defined.
        const float r = std::max(0.5f * std::cos(phi), 1e-5f);
        rs.push_back({r, 0.5f * std::sin(phi), std::cos(phi) + 1e-5f, std::sin(phi), v});
    }
    add_revolution(m, segments, rs);
    fix_winding(m);
    return m;
}

MeshData make_capsule(float height, int segments, int rings) {
    MeshData m;
    height = std::max(height, 1.0f);
    const float half_body = 0.5f * (height - 1.0f);
    std::vector<Ring> rs;
    for (int j = 0; j <= rings; ++j) {  // lower half-sphere, pole to equator
        const float phi = 0.5f * std::numbers::pi_v<float> * (static_cast<float>(j) / rings - 1.0f);
        const float y = -half_body + 0.5f * std::sin(phi);
        rs.push_back({std::max(0.5f * std::cos(phi), 1e-5f), y, std::cos(phi) + 1e-5f, std::sin(phi), 0});
    }
    for (int j = 0; j <= rings; ++j) {  // upper half-sphere, equator to pole
        const float phi = 0.5f * std::numbers::pi_v<float> * static_cast<float>(j) / rings;
        const float y = half_body + 0.5f * std::sin(phi);
        rs.push_back({std::max(0.5f * std::cos(phi), 1e-5f), y, std::cos(phi) + 1e-5f, std::sin(phi), 0});
    }
    for (Ring& r : rs) r.v = r.y / height + 0.5f;
    add_revolution(m, segments, rs);
    fix_winding(m);
    return m;
}

}  // namespace trackbed::engine::frontend::window
