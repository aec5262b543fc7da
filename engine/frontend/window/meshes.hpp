// Unit meshes of the shape kinds, generated in code: box (1 m cube), plane (1 m square, facing +y),
// cylinder and sphere (diameter 1, height 1), and capsules (diameter 1, total height `height`). Every
// triangle winds clockwise seen from outside in the engine's left-handed frame (x right, y up, z
// forward), which is counter-clockwise once the view mirrors z for OpenGL.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace trackbed::engine::frontend::window {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit, outward
    Vec2 uv;      // 0..1 across each face (patterns tile and scroll from this)
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

MeshData make_box();
MeshData make_plane();
MeshData make_cylinder(int segments = 32);
MeshData make_sphere(int segments = 32, int rings = 16);
// Diameter 1 and total height `height` (>= 1; less is raised to 1: two half-spheres touching).
MeshData make_capsule(float height, int segments = 24, int rings = 8);

// Turns every triangle whose winding disagrees with its vertex normals (kept as a separate step so
// that the generators can emit corners in whatever order reads best).
void fix_winding(MeshData& mesh);

}  // namespace trackbed::engine::frontend::window
