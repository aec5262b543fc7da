/*
 * Makes Shape and Camera loadable from scene files: it ties JSON keys to members in the shared
 * registry, and turns a shape kind's written name into its enum value. Content looks a component
 * up by the type name given here, then reads each key through the field of that name.
 */
#include "engine/render/shape.hpp"

#include "engine/reflect/registry.hpp"

namespace trackbed::engine::render {

void register_types() {
    // These strings are the scene file format: renaming one makes existing files fail with an
    // unknown field. A field must not be called "type", "enabled" or "comment", which the content
    // reader skips.
    reflect::Registry::instance()
        .add<Shape>("Shape")
        .field("kind", &Shape::kind)
        .field("size", &Shape::size)
        .field("offset", &Shape::offset)
        .field("color", &Shape::color)
        .field("pattern", &Shape::pattern)
        .field("texture_offset", &Shape::texture_offset)
        .field("texture_scale", &Shape::texture_scale)
        .field("cast_shadows", &Shape::cast_shadows)
        .field("unlit", &Shape::unlit);
    reflect::Registry::instance()
        .add<Camera>("Camera")
        .field("field_of_view", &Camera::field_of_view)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("main", &Camera::main)
        .field("culling_mask", &Camera::culling_mask)
        .field("viewport", &Camera::viewport)
        .field("depth", &Camera::depth)
        .field("background", &Camera::background)
        .field("round_inset", &Camera::round_inset);
}

}  // namespace trackbed::engine::render

namespace trackbed::engine::reflect {
void FieldCodec<render::ShapeKind>::read(const nlohmann::json& j, render::ShapeKind& v, ReadContext& ctx) {
    using render::ShapeKind;
    // A new kind needs a row here and its name in the message below.
    static const std::pair<const char*, ShapeKind> kinds[] = {{"box", ShapeKind::Box},
                                                              {"cylinder", ShapeKind::Cylinder},
                                                              {"sphere", ShapeKind::Sphere},
                                                              {"plane", ShapeKind::Plane},
                                                              {"capsule", ShapeKind::Capsule}};
    // Matching is exact, so "Box" fails just as 3 does, and v stays unchanged.
    if (j.is_string())
        for (const auto& [name, kind] : kinds)
            if (j.get<std::string>() == name) {
                v = kind;
                return;
            }
    ctx.fail("expected a shape kind (box, cylinder, sphere, plane, capsule), got " +
             reflect::json_excerpt(j));
}
}  // namespace trackbed::engine::reflect
