// What the window draws for an object: a primitive shape with a colour, in the object's local frame.
// Headless runs keep it as plain data. Materials may scroll their texture offset (chains, belts) and
// change colour and opacity at run time (watered sand).
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::engine::render {

enum class ShapeKind { Box, Cylinder, Sphere, Plane, Capsule };

class Shape : public Component {
  public:
    // Written "box", "cylinder", "sphere", "plane" or "capsule" in scene files.
    ShapeKind kind = ShapeKind::Box;
    // Box: full extents; cylinder/capsule: diameter (x, z) and height (y); sphere: diameter (x);
    // plane: extents x and z (y ignored). Metres, before the object's scale.
    Vec3 size{1, 1, 1};
    Vec3 offset{0, 0, 0};  // centre in the object's local frame
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    // Texture pattern: "" plain, "stripes", "checker", "tread", "grid".
    std::string pattern;
    Vec2 texture_offset{0, 0};  // scrolled by code; 0..1 wraps
    Vec2 texture_scale{1, 1};
    bool cast_shadows = true;
    bool unlit = false;  // markers and effects that glow regardless of the sun
};

// A scene camera: the window uses the one marked main when no follow camera drives the view.
class Camera : public Component {
  public:
    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    bool main = true;
    // Layers drawn (bit per layer); -1 draws everything. The radar camera draws only "Radar".
    int culling_mask = -1;
    // Viewport in 0..1 of the window: x, y (from the bottom left), width, height.
    Vec4 viewport{0, 0, 1, 1};
    int depth = 0;  // cameras draw in increasing depth
    Color background{0.55f, 0.72f, 0.9f, 1.0f};
    bool round_inset = false;  // draw into a circle (the radar)
};

void register_types();

}  // namespace trackbed::engine::render

namespace trackbed::engine::reflect {
template <>
struct FieldCodec<render::ShapeKind> {
    static void read(const nlohmann::json& j, render::ShapeKind& v, ReadContext& ctx);
    static void copy(const render::ShapeKind& s, render::ShapeKind& d, const Remap&) { d = s; }
};
}  // namespace trackbed::engine::reflect
