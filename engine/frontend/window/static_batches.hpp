// Shapes that have stood still for a while are drawn merged: their triangles, already placed in the
// world, share one vertex buffer per patch of ground and kind of drawing, so a software renderer pays
// one draw call (its setup, its uniforms) for many of them. What is merged is decided here, without
// GL, from what each shape looks like every frame; the renderer keeps the buffers.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/frontend/window/meshes.hpp"

namespace trackbed::engine::frontend::window {

// What decides which buffer a settled shape joins: its patch of ground and how it is drawn.
struct BatchKey {
    int cell_x = 0, cell_z = 0;
    std::uint32_t layer_bit = 0;
    bool two_sided = false;
    bool casts_shadow = false;
    bool round = false;  // cylinders and spheres: built at every level of detail, one picked per view
    int part = 0;        // a cell's kMaxMembers-th and later shapes go to the next part (set by update)
    auto operator<=>(const BatchKey&) const = default;
};

// One shape of the frame as the batcher sees it.
struct BatchCandidate {
    const void* id = nullptr;  // the same shape from frame to frame
    std::uint64_t look = 0;    // everything its pixels depend on (mesh, pose, colour, pattern...)
    bool mergeable = false;    // of a kind that may be merged at all (opaque, one mesh for all views)
    BatchKey key;
};

class StaticBatches {
  public:
    // Frames a shape must look the same before it is merged: moving things never are, and one that
    // stops stays alone for a moment before its batch is rebuilt with it.
    static constexpr int kSettleFrames = 30;
    // Metres: small enough for culling to leave most of a site out, large enough that a site's props
    // share a few buffers.
    static constexpr float kCellSize = 32.0f;
    // Shapes per batch: a pile of loose pieces is spread over several buffers, so one piece that moves
    // rebuilds a small one.
    static constexpr std::size_t kMaxMembers = 64;

    struct Batch {
        std::vector<std::size_t> members;  // indices into this frame's candidates, in their order
        std::uint64_t fingerprint = 0;     // of the members' looks: the same buffer draws the same
        bool changed = true;  // new this frame, or a member joined, left or changed: build its buffer again
    };

    static BatchKey key_for(const Vec3& centre, std::uint32_t layer_bit, bool two_sided, bool casts_shadow,
                            bool round);

    // Takes this frame's shapes; afterwards batches() holds each batch's members for this frame and
    // merged(i) tells whether candidate i is drawn as part of one (else alone). Batches no shape
    // joins any more are dropped (listed in dropped() for this frame).
    void update(const std::vector<BatchCandidate>& candidates);

    const std::map<BatchKey, Batch>& batches() const { return batches_; }
    const std::vector<BatchKey>& dropped() const { return dropped_; }
    bool merged(std::size_t i) const { return i < merged_.size() && merged_[i]; }
    // Whether candidate i has looked the same for kSettleFrames (merged or not: some kinds never are).
    bool settled(std::size_t i) const { return i < settled_.size() && settled_[i]; }

  private:
    struct Track {
        std::uint64_t look = 0;
        int still = 0;  // frames it has looked the same
        std::uint64_t seen = 0;
    };
    std::map<const void*, Track> tracks_;
    std::map<BatchKey, Batch> batches_;
    std::vector<BatchKey> dropped_;
    std::vector<bool> merged_, settled_;
    std::uint64_t frame_ = 0;
};

// Appends `mesh` placed by `model` (world positions, normals by the inverse transpose, winding kept
// front-facing when the matrix mirrors) to `out`, with `attributes` copied to each vertex.
struct BatchVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
    Vec4 uv_transform;  // texture scale (x, y) and offset (z, w)
    Vec2 material;      // pattern code, unlit (0/1)
};
struct BatchMesh {
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
};
void append_placed(BatchMesh& out, const MeshData& mesh, const Mat4& model, const Vec4& color,
                   const Vec4& uv_transform, const Vec2& material);

}  // namespace trackbed::engine::frontend::window
