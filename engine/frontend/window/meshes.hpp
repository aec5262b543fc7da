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

// Round meshes come in kDetailLevels levels of detail, 0 the finest: a shape is drawn with a coarser
// level only while its outline stays within half a pixel of a true circle at the size it shows on
// screen (a software renderer pays for every vertex and triangle, and far trees were most of them).
constexpr int kDetailLevels = 3;
// Segments around the axis at each level (spheres have half as many rings; capsules at most 24
// segments and a third as many rings per half).
int detail_segments(int level);
// The level for a round shape whose radius covers `pixels` on screen (or in the shadow map).
int detail_for_pixel_radius(float pixels);

// Turns every triangle whose winding disagrees with its vertex normals (kept as a separate step so
// that the generators can emit corners in whatever order reads best).
void fix_winding(MeshData& mesh);

}  // namespace trackbed::engine::frontend::window
