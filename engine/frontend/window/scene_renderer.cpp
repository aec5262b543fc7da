// [SECTION] Shaders
// [SECTION] GL helpers (meshes)
// [SECTION] Draw list (shapes of the frame)
// [SECTION] Shadow map
// [SECTION] Views
#include "engine/frontend/window/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/frontend/window/gl.hpp"
#include "engine/frontend/window/gl_program.hpp"
#include "engine/frontend/window/meshes.hpp"
#include "engine/frontend/window/render_quality.hpp"
#include "engine/frontend/window/shadow_layers.hpp"
#include "engine/frontend/window/static_batches.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/shape.hpp"

namespace trackbed::engine::frontend::window {
namespace {

// -----------------------------------------------------------------------------------------------------
// [SECTION] Shaders
// -----------------------------------------------------------------------------------------------------

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// Per shape: a constant value for a shape drawn alone, per vertex in a merged batch.
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_uv_transform;  // texture scale (xy) and offset (zw)
layout(location = 5) in vec2 a_material;      // pattern code, unlit
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
uniform float u_normal_offset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_light;  // the point in the shadow map: texture coordinates and depth, 0..1
flat out vec4 v_color;
flat out int v_pattern;
flat out int v_unlit;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(u_normal_matrix * a_normal);
    v_world = world.xyz;
    v_normal = n;
    v_uv = a_uv * a_uv_transform.xy + a_uv_transform.zw;
    v_color = a_color;
    v_pattern = int(a_material.x + 0.5);
    v_unlit = int(a_material.y + 0.5);
    // Looking the shadow up a little way out along the normal keeps lit faces free of acne. The sun's
    // projection is orthographic (w stays 1), so the map's coordinates are an affine function of the
    // world position: made here per corner and interpolated exactly, they cost a pixel no divide.
    v_light = (u_light_matrix * vec4(world.xyz + n * u_normal_offset, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = u_view_projection * world;
}
)";

// Compiled once per shadow filter (SHADOW_TAPS 0, 1 or 4, defined in front of this text): a software
// renderer runs both sides of a branch, so a uniform that switched the taps off would save nothing.
constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_light;
flat in vec4 v_color;
flat in int v_pattern;
flat in int v_unlit;
out vec4 o_color;
uniform vec3 u_sun_direction;   // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform vec3 u_camera_position;
uniform vec3 u_fog_color;
uniform float u_fog_start;
uniform float u_fog_density;
uniform float u_shadow_texel;
uniform sampler2DShadow u_shadow_map;

// Darkness 0..1 of the pattern at uv; far away (a texel covers a whole tile) it fades to its average so
// that tiles do not shimmer.
float pattern_darkness(vec2 uv) {
    float d = 0.0, average = 0.0;
    vec2 f = fract(uv);
    if (v_pattern == 1) {          // stripes: bands along u
        d = step(0.5, f.x); average = 0.5;
    } else if (v_pattern == 2) {   // checker
        d = abs(step(0.5, f.x) - step(0.5, f.y)); average = 0.5;
    } else if (v_pattern == 3) {   // tread: chevron lugs repeating along u
        d = step(0.55, fract(uv.x + abs(f.y - 0.5) * 0.5)); average = 0.45;
    } else if (v_pattern == 4) {   // grid: thin lines on whole units
        vec2 g = min(f, 1.0 - f);
        d = step(min(g.x, g.y), 0.04); average = 0.15;
    } else {
        return 0.0;
    }
    vec2 w = fwidth(uv);
    return mix(d, average, smoothstep(0.25, 0.75, max(w.x, w.y)));
}

float shadow_factor(float ndl) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = v_light;
    if (p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.0015 * (1.0 - ndl);
#if SHADOW_TAPS == 1
    // One hardware 2x2 compare: a hard edge.
    float sum = texture(u_shadow_map, vec3(p.xy, p.z - bias));
#else
    // 2x2 taps of the hardware's filtered 2x2 compare, a texel either way: together a tent over 4x4
    // texels, a soft edge about four texels wide for four lookups (nine unfiltered-spaced ones before).
    vec2 o = vec2(u_shadow_texel);
    float sum = texture(u_shadow_map, vec3(p.xy + vec2(-o.x, -o.y), p.z - bias)) +
                texture(u_shadow_map, vec3(p.xy + vec2(o.x, -o.y), p.z - bias)) +
                texture(u_shadow_map, vec3(p.xy + vec2(-o.x, o.y), p.z - bias)) +
                texture(u_shadow_map, vec3(p.xy + vec2(o.x, o.y), p.z - bias));
    sum *= 0.25;
#endif
    vec2 edge = smoothstep(0.0, 0.04, p.xy) * smoothstep(0.0, 0.04, 1.0 - p.xy);
    return mix(1.0, sum, edge.x * edge.y);
#endif
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = v_color.rgb * (1.0 - 0.42 * pattern_darkness(v_uv));
    vec3 color;
    if (v_unlit != 0) {
        color = base;
    } else {
        float ndl = max(dot(n, u_sun_direction), 0.0);
        vec3 ambient = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
        color = base * (ambient + u_sun_color * ndl * shadow_factor(ndl));
    }
    float distance = length(v_world - u_camera_position);
    float fog = 1.0 - exp(-max(distance - u_fog_start, 0.0) * u_fog_density);
    o_color = vec4(mix(color, u_fog_color, fog), v_color.a);
}
)";

constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_light_model;
void main() { gl_Position = u_light_model * vec4(a_position, 1.0); }
)";

constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// A triangle that covers the viewport; the sky colour comes from the direction through each pixel.
// The far-plane point is a linear function of the pixel's position, so it is made per corner and
// interpolated (a software renderer would multiply the matrix again for every sky pixel).
constexpr const char* kSkyVertex = R"(#version 330 core
out vec4 v_far;
uniform mat4 u_inverse_view_projection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec4 v_far;
out vec4 o_color;
uniform vec3 u_camera_position;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w - u_camera_position);
    float e = dir.y;
    // Powers by multiplying: a software renderer makes each pow() a logarithm and an exponential for
    // every sky pixel. The gradient's t^0.55 is within 0.015 of sqrt(t) * (0.89 + 0.11 t).
    float t = smoothstep(0.0, 1.0, e);
    vec3 color = e >= 0.0 ? mix(u_horizon, u_zenith, sqrt(t) * (0.89 + 0.11 * t))
                          : mix(u_horizon, u_ground, smoothstep(0.0, 0.15, -e));
    float s = max(dot(dir, u_sun_direction), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s8 = s4 * s4;
    float s128 = s8 * s8;  // s^16
    s128 *= s128;          // s^32
    s128 *= s128;          // s^64
    s128 *= s128;          // s^128
    float s256 = s128 * s128;
    float s512 = s256 * s256;
    // s^896 for the disc (its edge a hair inside s^900's), s^12 for the glow around it.
    color += u_sun_color * (s512 * s256 * s128 * 1.5 + s8 * s4 * 0.12);
    o_color = vec4(color, 1.0);
}
)";

// Flat fills in the viewport's own -1..1 square (the inset's circle).
constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)";

constexpr const char* kFlatFragment = R"(#version 330 core
out vec4 o_color;
uniform vec4 u_color;
void main() { o_color = u_color; }
)";

// -----------------------------------------------------------------------------------------------------
// [SECTION] GL helpers (meshes)
// -----------------------------------------------------------------------------------------------------

struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    GLenum index_type = GL_UNSIGNED_INT;  // 16-bit where every vertex can be named so
    float radius = 0;  // the farthest vertex from the mesh's origin (a batch's: from `centre`)
    Vec3 centre{0};    // a batch's middle, in the world

    struct Attribute {
        GLuint index;
        GLint size;
        std::size_t offset;
    };

    // The vertices (`stride` bytes each, float attributes) and triangles into a new vertex array.
    void upload(const void* vertices, std::size_t vertex_count, GLsizei stride,
                const std::vector<std::uint32_t>& indices, std::initializer_list<Attribute> attributes) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertex_count * static_cast<std::size_t>(stride)), vertices,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        // The driver keeps its own copy of every buffer for the whole scene (the merged batches of a
        // mission's site come to megabytes): a mesh of at most 65,536 vertices, as every batch is,
        // keeps its triangles in half the room.
        if (vertex_count <= 65536) {
            const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)), narrow.data(),
                         GL_STATIC_DRAW);
            index_type = GL_UNSIGNED_SHORT;
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                         GL_STATIC_DRAW);
            index_type = GL_UNSIGNED_INT;
        }
        for (const Attribute& a : attributes) {
            glEnableVertexAttribArray(a.index);
            glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(a.offset));
        }
        glBindVertexArray(0);
        count = static_cast<GLsizei>(indices.size());
    }
    void upload(const MeshData& d) {
        for (const MeshVertex& v : d.vertices) radius = std::max(radius, glm::length(v.position));
        upload(d.vertices.data(), d.vertices.size(), sizeof(MeshVertex), d.indices,
               {{0, 3, offsetof(MeshVertex, position)},
                {1, 3, offsetof(MeshVertex, normal)},
                {2, 2, offsetof(MeshVertex, uv)}});
    }
    // A merged batch: vertices already in the world, each carrying its shape's colour and material.
    void upload(const BatchMesh& d) {
        radius = 0;
        upload(d.vertices.data(), d.vertices.size(), sizeof(BatchVertex), d.indices,
               {{0, 3, offsetof(BatchVertex, position)},
                {1, 3, offsetof(BatchVertex, normal)},
                {2, 2, offsetof(BatchVertex, uv)},
                {3, 4, offsetof(BatchVertex, color)},
                {4, 4, offsetof(BatchVertex, uv_transform)},
                {5, 2, offsetof(BatchVertex, material)}});
    }
    void release() {
        if (ebo) glDeleteBuffers(1, &ebo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        vao = vbo = ebo = 0;
    }
};

struct LitUniforms {
    GLint model, normal_matrix, view_projection, light_matrix, normal_offset;
    GLint sun_direction, sun_color, sky_ambient, ground_ambient, camera_position;
    GLint fog_color, fog_start, fog_density, shadow_texel, shadow_map;

    void find(GLuint p) {
        auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
        model = u("u_model");
        normal_matrix = u("u_normal_matrix");
        view_projection = u("u_view_projection");
        light_matrix = u("u_light_matrix");
        normal_offset = u("u_normal_offset");
        sun_direction = u("u_sun_direction");
        sun_color = u("u_sun_color");
        sky_ambient = u("u_sky_ambient");
        ground_ambient = u("u_ground_ambient");
        camera_position = u("u_camera_position");
        fog_color = u("u_fog_color");
        fog_start = u("u_fog_start");
        fog_density = u("u_fog_density");
        shadow_texel = u("u_shadow_texel");
        shadow_map = u("u_shadow_map");
    }
};

int pattern_code(const std::string& p) {
    if (p == "stripes") return 1;
    if (p == "checker") return 2;
    if (p == "tread") return 3;
    if (p == "grid") return 4;
    return 0;
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// -----------------------------------------------------------------------------------------------------
// [SECTION] Draw list (shapes of the frame)
// -----------------------------------------------------------------------------------------------------

struct DrawItem {
    const render::Shape* shape;
    const Mesh* mesh;           // the finest; round shapes have coarser ones in `detail`
    const Mesh* const* detail;  // kDetailLevels meshes, finest first, or null
    Mat4 model;
    float radius;  // of a sphere about `centre` holding the whole shape
    glm::mat3 normal_matrix;
    Vec3 centre;
    std::uint32_t layer_bit;
    int pattern;
    bool transparent;
    bool two_sided;
    bool mirrored;        // negative determinant: the winding flips
    bool batch;           // a merged batch (shape is null; model and normal matrix are the identity)
    float member_radius;  // a round batch's largest member: its detail is picked for that one
    bool casts;           // drawn into the shadow map
    bool settled;         // looked the same for a while (a batch always): drawn into the still shadow layer
    std::uint64_t look;   // everything its pixels depend on (a batch's: its members' looks)
};

// The sun comes from the south-west, 50 degrees up: long enough shadows to read the shapes by.
const Vec3 kSunDirection = glm::normalize(quat_from_euler({50.0f, -30.0f, 0.0f}) * -kForward);
const Vec3 kSunColor{1.0f, 0.96f, 0.88f};

// The six planes (a, b, c, d with a·x + d >= 0 inside) of what a clip matrix keeps.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
            r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) planes[i] = p[i] / glm::length(Vec3(p[i]));
    }
    // False only when the sphere lies wholly outside one plane: such a shape cannot touch a pixel.
    bool may_see(const Vec3& centre, float radius) const {
        for (const Vec4& q : planes)
            if (glm::dot(Vec3(q), centre) + q.w < -radius) return false;
        return true;
    }
};

}  // namespace

struct LitProgram {
    GLuint program = 0;
    LitUniforms u{};
};

struct SceneRenderer::Impl {
    // One shape program per shadow filter: none, hard (1 tap), soft (4 taps).
    LitProgram lit[3];
    GLuint shadow = 0, sky = 0, flat = 0;
    bool shadow_programs_failed = false;  // the driver would not link them: every level draws unshadowed
    GLint shadow_light_model = -1;
    GLint sky_inverse = -1, sky_camera = -1, sky_zenith = -1, sky_horizon = -1, sky_ground = -1, sky_sun = -1,
          sky_sun_color = -1;
    GLint flat_color = -1;
    GLuint empty_vao = 0;
    GLuint circle_vao = 0, circle_vbo = 0;
    GLsizei circle_count = 0;
    // The map the shapes read (the still layer with the moving casters over it) and the still layer.
    GLuint shadow_fbo = 0, shadow_texture = 0;
    GLuint still_fbo = 0, still_texture = 0;
    int shadow_size = 0;  // of the textures as allocated
    // What each holds now (fingerprints of light and casters); 0: nothing.
    std::uint64_t still_drawn = 0, shadow_drawn = 0;
    ShadowBox shadow_box;
    DirtyTiles moving_drawn_over;  // where the map differs from the still layer
    // The primary view drawn at a lower resolution, then scaled up into the window.
    GLuint scaled_fbo = 0, scaled_color = 0, scaled_depth = 0;
    int scaled_w = 0, scaled_h = 0;
    Mesh box, plane;
    Mesh cylinder[kDetailLevels], sphere[kDetailLevels];
    const Mesh* cylinder_detail[kDetailLevels]{};
    const Mesh* sphere_detail[kDetailLevels]{};
    struct Capsule {
        Mesh mesh[kDetailLevels];
        const Mesh* detail[kDetailLevels]{};
    };
    std::map<int, Capsule> capsules;  // by height / diameter in tenths
    std::vector<DrawItem> items;
    std::vector<const DrawItem*> order;
    // Shapes that stood still, merged: boxes and planes, and cylinders and spheres at every level of
    // detail (their unit meshes kept here to place copies of).
    MeshData box_data, plane_data, cylinder_data[kDetailLevels], sphere_data[kDetailLevels];
    StaticBatches batcher;
    std::vector<BatchCandidate> candidates;
    struct BatchBuffers {
        Mesh mesh[kDetailLevels];  // only [0] unless the batch is round
        const Mesh* detail[kDetailLevels]{};
        float member_radius = 0;  // of its largest member (picks the detail)
        std::uint64_t built = 0;  // the batch fingerprint the buffers hold
        void release() {
            for (Mesh& m : mesh) m.release();
        }
    };
    std::map<BatchKey, BatchBuffers> batch_meshes;
    std::vector<bool> alone;  // settled shapes whose batch waits for its buffers (drawn one by one)
    struct Casters {
        std::vector<const DrawItem*> items;
        std::vector<const Mesh*> meshes;  // the detail each is drawn with
        void clear() {
            items.clear();
            meshes.clear();
        }
    };
    Casters still_casters, moving_casters;
    RenderQuality quality;
    // Draw calls since the last flush (see flush_now_and_then): fewer per flush pay each part's setup
    // more often, more leave the drawing threads idle for longer.
    static constexpr int kDrawsPerFlush = 96;
    int unflushed = 0;

    // A software renderer draws nothing of what it is given until a flush, and its main thread
    // prepares the draws alone meanwhile: handing them over a part at a time lets its drawing threads
    // shade the first shapes while the next are prepared.
    void flush_now_and_then() {
        if (++unflushed < kDrawsPerFlush) return;
        glFlush();
        unflushed = 0;
    }

    ~Impl() {
        for (Mesh* m : {&box, &plane}) m->release();
        for (auto& [k, m] : batch_meshes) m.release();
        for (int i = 0; i < kDetailLevels; ++i) {
            cylinder[i].release();
            sphere[i].release();
        }
        for (auto& [k, c] : capsules)
            for (Mesh& m : c.mesh) m.release();
        for (const LitProgram& l : lit)
            if (l.program) glDeleteProgram(l.program);
        for (GLuint p : {shadow, sky, flat})
            if (p) glDeleteProgram(p);
        if (empty_vao) glDeleteVertexArrays(1, &empty_vao);
        if (circle_vao) glDeleteVertexArrays(1, &circle_vao);
        if (circle_vbo) glDeleteBuffers(1, &circle_vbo);
        for (GLuint f : {shadow_fbo, still_fbo})
            if (f) glDeleteFramebuffers(1, &f);
        for (GLuint t : {shadow_texture, still_texture})
            if (t) glDeleteTextures(1, &t);
        release_scaled();
    }

    void release_scaled() {
        if (scaled_fbo) glDeleteFramebuffers(1, &scaled_fbo);
        if (scaled_color) glDeleteRenderbuffers(1, &scaled_color);
        if (scaled_depth) glDeleteRenderbuffers(1, &scaled_depth);
        scaled_fbo = scaled_color = scaled_depth = 0;
        scaled_w = scaled_h = 0;
    }

    const Capsule& capsule(float ratio) {
        const int key = std::clamp(static_cast<int>(std::lround(ratio * 10.0f)), 10, 200);
        auto it = capsules.find(key);
        if (it == capsules.end()) {
            it = capsules.emplace(key, Capsule{}).first;
            Capsule& c = it->second;
            for (int i = 0; i < kDetailLevels; ++i) {
                const int segments = std::min(detail_segments(i), 24);
                c.mesh[i].upload(
                    make_capsule(static_cast<float>(key) / 10.0f, segments, std::max(segments / 3, 3)));
                c.detail[i] = &c.mesh[i];
            }
        }
        return it->second;
    }

    // The coarsest mesh of `d` that still looks round where it is: `pixels_per_metre` is how many pixels
    // one metre covers at one metre's distance (0: an orthographic view of that many pixels per metre,
    // given as `flat_pixels_per_metre`).
    // A round batch takes the detail its largest member would need at the batch's nearest point.
    static const Mesh* mesh_for(const DrawItem& d, const Vec3& eye, float pixels_per_metre,
                                float flat_pixels_per_metre) {
        if (!d.detail) return d.mesh;
        const float size = d.batch ? d.member_radius : d.radius;
        float pixels = size * flat_pixels_per_metre;
        if (pixels_per_metre > 0) {
            const float distance = glm::length(d.centre - eye) - d.radius;
            pixels = distance <= 0.01f ? 1e9f : size * pixels_per_metre / distance;
        }
        return d.detail[detail_for_pixel_radius(pixels)];
    }

    static int filter_index(int taps) { return taps <= 0 ? 0 : taps == 1 ? 1 : 2; }

    bool link_lit(int filter, std::string* why) {
        static constexpr int kTaps[3] = {0, 1, 4};
        const std::string fragment =
            "#version 330 core\n#define SHADOW_TAPS " + std::to_string(kTaps[filter]) + "\n" + kLitFragment;
        lit[filter].program = link_program(kLitVertex, fragment.c_str(), "shape", why);
        if (!lit[filter].program) return false;
        lit[filter].u.find(lit[filter].program);
        return true;
    }

    bool link_shadow(std::string* why) {
        shadow = link_program(kShadowVertex, kShadowFragment, "shadow", why);
        if (!shadow) return false;
        shadow_light_model = glGetUniformLocation(shadow, "u_light_model");
        return true;
    }

    // The shadowed levels' programs (the shapes with hard or soft shadows, the shadow map's own) are
    // linked the first time a level draws shadows: a software renderer starts at level 0 and may never
    // leave it, and linking them cost start-up a few milliseconds each and their compiled code stayed
    // in the driver for the whole run. They differ from the unshadowed program by a define only.
    bool shadow_programs_ready() {
        if (shadow_programs_failed) return false;
        std::string why;
        if ((lit[1].program || link_lit(1, &why)) && (lit[2].program || link_lit(2, &why)) &&
            (shadow || link_shadow(&why)))
            return true;
        shadow_programs_failed = true;
        Log::error("window: drawing without shadows: " + why);
        return false;
    }

    bool init(std::string* why) {
        if (!link_lit(0, why)) return false;
        sky = link_program(kSkyVertex, kSkyFragment, "sky", why);
        flat = link_program(kFlatVertex, kFlatFragment, "inset", why);
        if (!sky || !flat) return false;
        sky_inverse = glGetUniformLocation(sky, "u_inverse_view_projection");
        sky_camera = glGetUniformLocation(sky, "u_camera_position");
        sky_zenith = glGetUniformLocation(sky, "u_zenith");
        sky_horizon = glGetUniformLocation(sky, "u_horizon");
        sky_ground = glGetUniformLocation(sky, "u_ground");
        sky_sun = glGetUniformLocation(sky, "u_sun_direction");
        sky_sun_color = glGetUniformLocation(sky, "u_sun_color");
        flat_color = glGetUniformLocation(flat, "u_color");

        box_data = make_box();
        plane_data = make_plane();
        box.upload(box_data);
        plane.upload(plane_data);
        for (int i = 0; i < kDetailLevels; ++i) {
            cylinder_data[i] = make_cylinder(detail_segments(i));
            sphere_data[i] = make_sphere(detail_segments(i), detail_segments(i) / 2);
            cylinder[i].upload(cylinder_data[i]);
            sphere[i].upload(sphere_data[i]);
            cylinder_detail[i] = &cylinder[i];
            sphere_detail[i] = &sphere[i];
        }
        glGenVertexArrays(1, &empty_vao);

        std::vector<float> fan = {0, 0};
        constexpr int kCircleSegments = 96;
        for (int i = 0; i <= kCircleSegments; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
            fan.push_back(std::cos(a));
            fan.push_back(std::sin(a));
        }
        circle_count = static_cast<GLsizei>(fan.size() / 2);
        glGenVertexArrays(1, &circle_vao);
        glGenBuffers(1, &circle_vbo);
        glBindVertexArray(circle_vao);
        glBindBuffer(GL_ARRAY_BUFFER, circle_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fan.size() * sizeof(float)), fan.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);

        glGenFramebuffers(1, &shadow_fbo);
        glGenFramebuffers(1, &still_fbo);
        return true;
    }

    // (Re)allocates the shadow map and its still layer at `size` texels; false, with the reason, when
    // the driver refuses.
    bool ensure_shadow_map(int size, std::string* why) {
        if (size == shadow_size) return true;
        shadow_size = 0;
        still_drawn = shadow_drawn = 0;
        for (auto [texture, fbo] :
             {std::pair{&shadow_texture, shadow_fbo}, std::pair{&still_texture, still_fbo}}) {
            if (!*texture) glGenTextures(1, texture);
            glBindTexture(GL_TEXTURE_2D, *texture);
            // 16 bits: steps of under a centimetre over the light's 500 m depth, half the memory (and the
            // memory traffic of every tap) of a 24-bit map.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_SHORT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *texture, 0);
            const GLenum no_colour = GL_NONE;
            glDrawBuffers(1, &no_colour);
            glReadBuffer(GL_NONE);
            const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (status != GL_FRAMEBUFFER_COMPLETE) {
                if (why)
                    *why = "the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
                return false;
            }
        }
        shadow_size = size;
        moving_drawn_over.reset(size);
        return true;
    }

    // A level without shadows gives the maps' memory back (4 to 64 MB): AUTO may have tried a level
    // with shadows and come back.
    void release_shadow_map() {
        if (!shadow_texture && !still_texture) return;
        for (GLuint fbo : {shadow_fbo, still_fbo}) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        for (GLuint* t : {&shadow_texture, &still_texture}) {
            if (*t) glDeleteTextures(1, t);
            *t = 0;
        }
        shadow_size = 0;
        still_drawn = shadow_drawn = 0;
    }

    // The offscreen target of a scaled primary view, `w` x `h` pixels.
    bool ensure_scaled(int w, int h) {
        if (scaled_fbo && w == scaled_w && h == scaled_h) return true;
        release_scaled();
        glGenFramebuffers(1, &scaled_fbo);
        glGenRenderbuffers(1, &scaled_color);
        glGenRenderbuffers(1, &scaled_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, scaled_color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, scaled_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, scaled_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaled_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scaled_depth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            release_scaled();
            return false;
        }
        scaled_w = w;
        scaled_h = h;
        return true;
    }

    void collect(const World& world) {
        items.clear();
        for (const render::Shape* s : world.find_objects_of_type<render::Shape>()) {
            if (!s->enabled()) continue;
            const GameObject& o = s->game_object();
            const Vec3 sz = s->size;
            Vec3 dims = sz;
            const Mesh* mesh = &box;
            const Mesh* const* detail = nullptr;
            switch (s->kind) {
                case render::ShapeKind::Box:
                    break;
                case render::ShapeKind::Plane:
                    mesh = &plane;
                    dims = {sz.x, 1.0f, sz.z};
                    break;
                case render::ShapeKind::Cylinder:
                    detail = cylinder_detail;
                    break;
                case render::ShapeKind::Sphere:
                    detail = sphere_detail;
                    dims = Vec3(sz.x);
                    break;
                case render::ShapeKind::Capsule: {
                    const float d = std::max(std::abs(sz.x), 1e-4f);
                    const float ratio = std::clamp(std::abs(sz.y) / d, 1.0f, 20.0f);
                    detail = capsule(ratio).detail;
                    const float q =
                        static_cast<float>(std::clamp(static_cast<int>(std::lround(ratio * 10)), 10, 200)) /
                        10;
                    dims = {sz.x, sz.y / q, sz.z};
                    break;
                }
            }
            if (dims.x == 0 || dims.y == 0 || dims.z == 0) continue;
            if (detail) mesh = detail[0];
            DrawItem it{};
            it.shape = s;
            it.mesh = mesh;
            it.detail = detail;
            it.model = o.transform().local_to_world() * glm::translate(Mat4(1.0f), s->offset) *
                       glm::scale(Mat4(1.0f), dims);
            const glm::mat3 m3(it.model);
            it.normal_matrix = glm::transpose(glm::inverse(m3));
            it.mirrored = glm::determinant(m3) < 0.0f;
            it.centre = Vec3(it.model[3]);
            it.radius = mesh->radius * std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
            const int layer = std::clamp(o.layer(), 0, 31);
            it.layer_bit = 1u << static_cast<unsigned>(layer);
            it.pattern = pattern_code(s->pattern);
            it.transparent = s->color.a < 0.999f;
            it.two_sided = s->kind == render::ShapeKind::Plane;
            it.batch = false;
            it.settled = false;
            it.casts = s->cast_shadows && !s->unlit && s->color.a >= 0.5f;
            if (s->color.a <= 0.001f) continue;
            // Everything the shape's pixels depend on, to tell a shape that stood still.
            std::uint64_t h = fingerprint_bytes(kFingerprintSeed, &it.mesh, sizeof it.mesh);
            h = fingerprint_bytes(h, &it.model, sizeof it.model);
            h = fingerprint_bytes(h, &s->color, sizeof s->color);
            h = fingerprint_bytes(h, &s->texture_scale, sizeof s->texture_scale);
            h = fingerprint_bytes(h, &s->texture_offset, sizeof s->texture_offset);
            const int flags[] = {it.pattern, s->unlit ? 1 : 0, it.casts ? 1 : 0,
                                 static_cast<int>(it.layer_bit)};
            it.look = fingerprint_bytes(h, flags, sizeof flags);
            items.push_back(it);
        }
        merge_settled();
    }

    // Replaces the shapes that stood still long enough by their batches (built again when a member
    // joined, left or changed).
    void merge_settled() {
        candidates.clear();
        for (const DrawItem& it : items) {
            BatchCandidate c;
            c.id = it.shape;
            c.look = it.look;
            const bool round = it.detail == cylinder_detail || it.detail == sphere_detail;
            c.mergeable = !it.transparent && (!it.detail || round);  // capsules come in many shapes
            c.key = StaticBatches::key_for(it.centre, it.layer_bit, it.two_sided, it.casts, round);
            candidates.push_back(c);
        }
        batcher.update(candidates);
        for (const BatchKey& k : batcher.dropped()) {
            batch_meshes[k].release();
            batch_meshes.erase(k);
        }
        std::vector<DrawItem> merged;
        alone.assign(items.size(), false);
        // Building buffers costs the frame: past this many vertices a frame, batches that changed wait
        // for a later frame and their shapes are drawn one by one meanwhile.
        constexpr std::size_t kVerticesPerFrame = 60000;
        std::size_t built = 0;
        for (const auto& [key, b] : batcher.batches()) {
            BatchBuffers& buffers = batch_meshes[key];
            if (buffers.built != b.fingerprint || !buffers.mesh[0].vao) {
                if (built >= kVerticesPerFrame) {
                    for (std::size_t i : b.members) alone[i] = true;
                    continue;
                }
                buffers.built = b.fingerprint;
                buffers.release();
                buffers.member_radius = 0;
                const int levels = key.round ? kDetailLevels : 1;
                for (int level = 0; level < levels; ++level) {
                    BatchMesh data;
                    for (std::size_t i : b.members) {
                        const DrawItem& it = items[i];
                        const render::Shape& sh = *it.shape;
                        const MeshData& source = it.detail == sphere_detail     ? sphere_data[level]
                                                 : it.detail == cylinder_detail ? cylinder_data[level]
                                                 : it.mesh == &plane            ? plane_data
                                                                                : box_data;
                        append_placed(
                            data, source, it.model,
                            Vec4(sh.color.r, sh.color.g, sh.color.b, std::clamp(sh.color.a, 0.0f, 1.0f)),
                            Vec4(sh.texture_scale, sh.texture_offset),
                            Vec2(static_cast<float>(it.pattern), sh.unlit ? 1.0f : 0.0f));
                        buffers.member_radius = std::max(buffers.member_radius, it.radius);
                    }
                    Mesh& mesh = buffers.mesh[level];
                    mesh.upload(data);
                    built += data.vertices.size();
                    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
                    for (const BatchVertex& v : data.vertices) {
                        lo = glm::min(lo, v.position);
                        hi = glm::max(hi, v.position);
                    }
                    mesh.centre = (lo + hi) * 0.5f;
                    mesh.radius = glm::length(hi - lo) * 0.5f;
                }
                for (int level = 0; level < kDetailLevels; ++level)
                    buffers.detail[level] = &buffers.mesh[key.round ? level : 0];
            }
            const Mesh& mesh = buffers.mesh[0];
            DrawItem d{};
            d.mesh = &mesh;
            d.detail = key.round ? buffers.detail : nullptr;
            d.member_radius = buffers.member_radius;
            d.model = Mat4(1.0f);
            d.normal_matrix = glm::mat3(1.0f);
            d.centre = mesh.centre;
            d.radius = mesh.radius;
            d.layer_bit = key.layer_bit;
            d.two_sided = key.two_sided;
            d.casts = key.casts_shadow;
            d.batch = true;
            d.settled = true;
            d.look = b.fingerprint;
            merged.push_back(d);
        }
        for (std::size_t i = 0; i < items.size(); ++i) items[i].settled = batcher.settled(i);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!batcher.merged(i) || alone[i]) items[kept++] = items[i];
        items.resize(kept);
        items.insert(items.end(), merged.begin(), merged.end());
    }

    // ---------------------------------------------------------------------------------------------------
    // [SECTION] Shadow map
    // ---------------------------------------------------------------------------------------------------

    // An orthographic box along the sun around the part of the view near the camera, kept where it is
    // while the view wanders a little (ShadowBox): the still layer drawn for it stays right, and shadow
    // edges do not crawl as the camera moves.
    Mat4 light_matrix(const CameraView& v) {
        const float radius = std::min(quality.shadow_radius, v.far_clip);
        const Vec3 focus = v.position + v.forward * (radius * 0.6f);
        const Mat4 light_view = view_matrix(
            Vec3(0), look_rotation(-kSunDirection, std::abs(kSunDirection.y) > 0.99f ? kForward : kUp));
        shadow_box.follow(Vec3(light_view * Vec4(focus, 1.0f)), radius, quality.shadow_size);
        const Vec3 c = shadow_box.centre();
        const float half = shadow_box.half_width();
        const float depth = 250.0f;
        const Mat4 proj =
            glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -c.z - depth, -c.z + depth);
        return proj * light_view;
    }

    void draw_casters(const Mat4& light, const Casters& casters, RenderStats& stats) {
        for (std::size_t i = 0; i < casters.items.size(); ++i) {
            const Mat4 lm = light * casters.items[i]->model;
            glUniformMatrix4fv(shadow_light_model, 1, GL_FALSE, glm::value_ptr(lm));
            const Mesh* mesh = casters.meshes[i];
            glBindVertexArray(mesh->vao);
            glDrawElements(GL_TRIANGLES, mesh->count, mesh->index_type, nullptr);
            ++stats.draw_calls;
            flush_now_and_then();
        }
    }

    // Copies `r` (texels) of the still layer into the map the shapes read.
    void copy_still(const PixelRect& r) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_fbo);
        glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }

    // Brings the map up to date with the casters inside the light's box. The still layer is drawn
    // again only when the box moved or a still caster changed; the moving casters are drawn over a
    // copy of it, after the parts they covered last time are copied back. A map drawn from the same
    // light and the same casters is kept as it is.
    void draw_shadow_map(const Mat4& light, std::uint32_t mask, RenderStats& stats) {
        const Frustum light_box(light);
        // The map's texels per metre pick the round meshes' detail as a view's pixels do.
        const float half = shadow_box.half_width();
        const float texels_per_metre = static_cast<float>(shadow_size) / (2.0f * half);
        still_casters.clear();
        moving_casters.clear();
        std::uint64_t still = fingerprint_bytes(kFingerprintSeed, &light, sizeof light);
        still = fingerprint_bytes(still, &shadow_size, sizeof shadow_size);
        still = fingerprint_bytes(still, &mask, sizeof mask);
        std::uint64_t moving = kFingerprintSeed;
        for (const DrawItem& it : items) {
            if (!(it.layer_bit & mask) || !it.casts) continue;
            if (!light_box.may_see(it.centre, it.radius)) continue;
            const Mesh* mesh = mesh_for(it, Vec3(0), 0.0f, texels_per_metre);
            Casters& c = it.settled ? still_casters : moving_casters;
            std::uint64_t& h = it.settled ? still : moving;
            c.items.push_back(&it);
            c.meshes.push_back(mesh);
            h = fingerprint_bytes(h, &mesh, sizeof mesh);
            h = fingerprint_bytes(h, &it.look, sizeof it.look);
        }
        if (still == 0) still = 1;
        moving = fingerprint_bytes(moving, &still, sizeof still);
        if (moving == 0) moving = 1;
        if (moving == shadow_drawn) return;
        shadow_drawn = moving;

        glDisable(GL_SCISSOR_TEST);  // a scissor would clip the copies too
        glViewport(0, 0, shadow_size, shadow_size);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glDisable(GL_CULL_FACE);  // both sides: thin shapes and planes still cast
        glUseProgram(shadow);
        if (still != still_drawn) {
            still_drawn = still;
            glBindFramebuffer(GL_FRAMEBUFFER, still_fbo);
            glClear(GL_DEPTH_BUFFER_BIT);
            draw_casters(light, still_casters, stats);
            moving_drawn_over.take();
            copy_still({0, 0, shadow_size, shadow_size});
            ++stats.draw_calls;
        } else {
            for (const PixelRect& r : moving_drawn_over.take()) {
                copy_still(r);
                ++stats.draw_calls;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
        draw_casters(light, moving_casters, stats);
        // Where they were drawn, in texels (the box is orthographic: a sphere stays a circle).
        const float texels_per_unit = 0.5f * static_cast<float>(shadow_size);
        for (const DrawItem* it : moving_casters.items) {
            const Vec4 p = light * Vec4(it->centre, 1.0f);
            const float r = it->radius / half + 2.0f / static_cast<float>(shadow_size);
            moving_drawn_over.mark((p.x - r + 1.0f) * texels_per_unit, (p.y - r + 1.0f) * texels_per_unit,
                                   (p.x + r + 1.0f) * texels_per_unit, (p.y + r + 1.0f) * texels_per_unit);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // ---------------------------------------------------------------------------------------------------
    // [SECTION] Views
    // ---------------------------------------------------------------------------------------------------

    void draw_sky(const CameraView& v, const Color& background) {
        const Vec3 zenith = rgb(background);
        const Vec3 horizon = glm::mix(zenith, Vec3(0.93f, 0.95f, 0.97f), 0.55f);
        const Vec3 ground = horizon * 0.78f;
        const Mat4 inv = glm::inverse(v.projection * v.view);
        // Drawn after the opaque shapes at the far plane: only the pixels they left empty are shaded.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky);
        glUniformMatrix4fv(sky_inverse, 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(sky_camera, 1, glm::value_ptr(v.position));
        glUniform3fv(sky_zenith, 1, glm::value_ptr(zenith));
        glUniform3fv(sky_horizon, 1, glm::value_ptr(horizon));
        glUniform3fv(sky_ground, 1, glm::value_ptr(ground));
        glUniform3fv(sky_sun, 1, glm::value_ptr(kSunDirection));
        glUniform3fv(sky_sun_color, 1, glm::value_ptr(kSunColor));
        glBindVertexArray(empty_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }

    // `with_sky`: draw the sky gradient between the opaque and the see-through shapes (the primary view).
    // `pixel_height`: of the target the view is drawn into (picks the detail of round meshes).
    void draw_shapes(const CameraView& v, const Mat4* light, const Color& background, int pixel_height,
                     RenderStats& stats, bool with_sky = false) {
        // projection[1][1] is 1 / tan(half the vertical field of view).
        const float pixels_per_metre = 0.5f * static_cast<float>(pixel_height) * v.projection[1][1];
        const Vec3 zenith = rgb(background);
        const Vec3 horizon = glm::mix(zenith, Vec3(0.93f, 0.95f, 0.97f), 0.55f);
        const Mat4 vp = v.projection * v.view;
        const LitProgram& prog = lit[light ? filter_index(quality.shadow_taps) : 0];
        const LitUniforms& u = prog.u;
        glUseProgram(prog.program);
        glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3fv(u.sun_direction, 1, glm::value_ptr(kSunDirection));
        glUniform3fv(u.sun_color, 1, glm::value_ptr(kSunColor * 0.78f));
        const Vec3 sky_ambient = glm::mix(Vec3(0.42f, 0.45f, 0.5f), zenith, 0.25f);
        const Vec3 ground_ambient{0.3f, 0.28f, 0.25f};
        glUniform3fv(u.sky_ambient, 1, glm::value_ptr(sky_ambient));
        glUniform3fv(u.ground_ambient, 1, glm::value_ptr(ground_ambient));
        glUniform3fv(u.camera_position, 1, glm::value_ptr(v.position));
        glUniform3fv(u.fog_color, 1, glm::value_ptr(horizon));
        // Fog starts beyond the working area and closes in well before the far clip.
        const float fog_start = std::min(60.0f, v.far_clip * 0.25f);
        glUniform1f(u.fog_start, v.primary ? fog_start : 1e9f);
        glUniform1f(u.fog_density, 3.0f / std::max(v.far_clip - fog_start, 1.0f));
        const float texels = static_cast<float>(std::max(light ? shadow_size : 0, 1));
        glUniform1f(u.shadow_texel, 1.0f / texels);
        glUniform1f(u.normal_offset, light ? 2.0f * shadow_box.half_width() / texels * 1.5f : 0.0f);
        glUniform1i(u.shadow_map, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadow_texture);
        if (light) glUniformMatrix4fv(u.light_matrix, 1, GL_FALSE, glm::value_ptr(*light));

        // Only what the camera can see: the radar's small square and the view's cone leave most of the
        // site out, and a software renderer pays for every shape it is handed.
        const Frustum frustum(vp);
        order.clear();
        for (const DrawItem& it : items)
            if ((it.layer_bit & v.layer_mask) && frustum.may_see(it.centre, it.radius)) order.push_back(&it);
        // Opaque shapes first, near to far, so that the depth test rejects what they hide before it is
        // shaded (a software renderer pays for every shaded pixel); then see-through shapes from far
        // to near over them.
        std::stable_partition(order.begin(), order.end(), [](const DrawItem* d) { return !d->transparent; });
        const auto first_transparent =
            std::find_if(order.begin(), order.end(), [](const DrawItem* d) { return d->transparent; });
        std::stable_sort(order.begin(), first_transparent, [&](const DrawItem* a, const DrawItem* b) {
            return glm::dot(a->centre - v.position, v.forward) < glm::dot(b->centre - v.position, v.forward);
        });
        std::stable_sort(first_transparent, order.end(), [&](const DrawItem* a, const DrawItem* b) {
            return glm::dot(a->centre - v.position, v.forward) > glm::dot(b->centre - v.position, v.forward);
        });

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        bool blending = false;
        bool sky_drawn = !with_sky;
        for (const DrawItem* d : order) {
            if (d->transparent && !sky_drawn) {
                draw_sky(v, background);
                sky_drawn = true;
                glUseProgram(prog.program);
            }
            if (d->transparent && !blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                blending = true;
            }
            if (d->two_sided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            glFrontFace(d->mirrored ? GL_CW : GL_CCW);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d->model));
            glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(d->normal_matrix));
            if (!d->batch) {  // a batch's vertices carry these
                const render::Shape& s = *d->shape;
                glVertexAttrib4f(3, s.color.r, s.color.g, s.color.b, std::clamp(s.color.a, 0.0f, 1.0f));
                glVertexAttrib4f(4, s.texture_scale.x, s.texture_scale.y, s.texture_offset.x,
                                 s.texture_offset.y);
                glVertexAttrib2f(5, static_cast<float>(d->pattern), s.unlit ? 1.0f : 0.0f);
            }
            const Mesh* mesh = mesh_for(*d, v.position, pixels_per_metre, 0.0f);
            glBindVertexArray(mesh->vao);
            glDrawElements(GL_TRIANGLES, mesh->count, mesh->index_type, nullptr);
            ++stats.draw_calls;
            if (v.primary) ++stats.shapes;
            flush_now_and_then();
        }
        if (!sky_drawn) draw_sky(v, background);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glFrontFace(GL_CCW);
        glDisable(GL_CULL_FACE);
    }

    void fill_circle(const Color& c) {
        glUseProgram(flat);
        glUniform4f(flat_color, c.r, c.g, c.b, 1.0f);
        glBindVertexArray(circle_vao);
        glDrawArrays(GL_TRIANGLE_FAN, 0, circle_count);
    }

    void render(const World& world, int width, int height, const PixelRect& inset_area, RenderStats& stats) {
        if (const auto* app = world.find_service<platform::Application>())
            quality =
                render_quality_for(app->quality_level(), static_cast<int>(app->quality_level_names().size()));
        if (quality.shadow_taps <= 0) release_shadow_map();
        collect(world);
        const std::vector<CameraView> views = collect_views(world, width, height, &inset_area);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glViewport(0, 0, width, height);
        if (views.empty() || !views.front().primary) {
            glClearColor(0.08f, 0.09f, 0.1f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        for (const CameraView& v : views) {
            const Color bg = v.camera->background;
            const PixelRect& r = v.rect;
            if (r.width <= 0 || r.height <= 0) continue;
            if (v.primary) {
                Mat4 light(1.0f);
                const bool shadows = quality.shadow_taps > 0 && shadow_programs_ready() &&
                                     ensure_shadow_map(quality.shadow_size, nullptr);
                if (shadows) {
                    light = light_matrix(v);
                    draw_shadow_map(light, v.layer_mask, stats);
                }
                const int sw = std::max(
                    1, static_cast<int>(std::lround(static_cast<float>(r.width) * quality.render_scale)));
                const int sh = std::max(
                    1, static_cast<int>(std::lround(static_cast<float>(r.height) * quality.render_scale)));
                const bool scaled = (sw != r.width || sh != r.height) && ensure_scaled(sw, sh);
                if (scaled) {
                    glBindFramebuffer(GL_FRAMEBUFFER, scaled_fbo);
                    glViewport(0, 0, sw, sh);
                    glDisable(GL_SCISSOR_TEST);
                } else {
                    glViewport(r.x, r.y, r.width, r.height);
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(r.x, r.y, r.width, r.height);
                }
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                draw_shapes(v, shadows ? &light : nullptr, bg, scaled ? sh : r.height, stats, true);
                glDisable(GL_SCISSOR_TEST);
                if (scaled) {
                    // A window that is a whole multiple of the target makes each pixel an equal square,
                    // for about half the cost of a filtered stretch on a software renderer. Other ratios
                    // are filtered, else pixel columns would differ in width and crawl as the view moves.
                    const bool whole = r.width % sw == 0 && r.height % sh == 0;
                    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_fbo);
                    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                    glBlitFramebuffer(0, 0, sw, sh, r.x, r.y, r.x + r.width, r.y + r.height,
                                      GL_COLOR_BUFFER_BIT, whole ? GL_NEAREST : GL_LINEAR);
                    glBindFramebuffer(GL_FRAMEBUFFER, 0);
                    ++stats.draw_calls;
                    // The stretch is shaded while the radar and the interface are prepared.
                    glFlush();
                    unflushed = 0;
                }
                continue;
            }
            glViewport(r.x, r.y, r.width, r.height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, r.y, r.width, r.height);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            if (v.round) {
                // Mark the circle in the stencil while filling it with the camera's background.
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_ALWAYS, 1, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glDisable(GL_DEPTH_TEST);
                fill_circle(bg);
                ++stats.draw_calls;
                glStencilFunc(GL_EQUAL, 1, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                stats.round_insets.push_back(r);
            } else {
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            draw_shapes(v, nullptr, bg, r.height, stats);
            glDisable(GL_STENCIL_TEST);
            glDisable(GL_SCISSOR_TEST);
        }
        glViewport(0, 0, width, height);
        glBindVertexArray(0);
        glUseProgram(0);
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string* why) {
    return impl_->init(why);
}

void SceneRenderer::render(const World& world, int width, int height, const PixelRect& inset_area,
                           RenderStats& stats) {
    impl_->render(world, width, height, inset_area, stats);
}

}  // namespace trackbed::engine::frontend::window
