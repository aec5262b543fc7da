/*
 * Picks, frame by frame, the shapes that can share a buffer, and writes placed meshes into such a
 * buffer. update() counts how long each shape has looked the same, groups the settled ones by key
 * and flags a group when its fingerprint differs from last frame's. The count runs on calls, so a
 * shape left out of one call starts again from zero.
 */
#include "engine/frontend/window/static_batches.hpp"

#include <cmath>

#include "engine/frontend/window/gl_program.hpp"

namespace trackbed::engine::frontend::window {

BatchKey StaticBatches::key_for(const Vec3& centre, std::uint32_t layer_bit, bool two_sided,
                                bool casts_shadow, bool round) {
    BatchKey k;
    // Floor rather than a plain cast, which would put x = -5 and x = 5 both in cell 0; here they
    // land in cells -1 and 0.
    k.cell_x = static_cast<int>(std::floor(centre.x / kCellSize));
    k.cell_z = static_cast<int>(std::floor(centre.z / kCellSize));
    k.layer_bit = layer_bit;
    k.two_sided = two_sided;
    k.casts_shadow = casts_shadow;
    k.round = round;
    return k;
}

void StaticBatches::update(const std::vector<BatchCandidate>& candidates) {
    ++frame_;
    merged_.assign(candidates.size(), false);
    settled_.assign(candidates.size(), false);
    std::map<BatchKey, Batch> next;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const BatchCandidate& c = candidates[i];
        Track& t = tracks_[c.id];
        if (t.seen + 1 == frame_ && t.look == c.look) {
            ++t.still;
        } else {
            t.still = 0;  // new, back after a frame without it, or changed
        }
        t.look = c.look;
        t.seen = frame_;
        settled_[i] = t.still >= kSettleFrames;
        if (!c.mergeable || !settled_[i]) continue;
        // Takes the first part with room: with 64 members in part 0, the next shape of the same
        // key goes to part 1.
        BatchKey key = c.key;
        while (next[key].members.size() >= kMaxMembers) ++key.part;
        Batch& b = next[key];
        b.members.push_back(i);
        b.fingerprint =
            fingerprint_bytes(b.fingerprint == 0 ? kFingerprintSeed : b.fingerprint, &c.look, sizeof c.look);
        merged_[i] = true;
    }
    // Shapes not seen this frame (destroyed, switched off) are forgotten.
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.seen == frame_ ? std::next(it) : tracks_.erase(it);
    dropped_.clear();
    for (const auto& [key, old] : batches_)
        if (!next.count(key)) dropped_.push_back(key);
    // Member indices are fresh even where changed stays false, because they point into this
    // frame's candidates.
    for (auto& [key, b] : next) {
        const auto old = batches_.find(key);
        b.changed = old == batches_.end() || old->second.fingerprint != b.fingerprint;
    }
    batches_ = std::move(next);
}

void append_placed(BatchMesh& out, const MeshData& mesh, const Mat4& model, const Vec4& color,
                   const Vec4& uv_transform, const Vec2& material) {
    const glm::mat3 m3(model);
    // Keeps normals perpendicular under uneven scaling; the matrix must be invertible.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(m3));
    const bool mirrored = glm::determinant(m3) < 0.0f;
    // Read before the vertices go in: with 24 already there, the mesh's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const MeshVertex& v : mesh.vertices)
        out.vertices.push_back({Vec3(model * Vec4(v.position, 1.0f)),
                                glm::normalize(normal_matrix * v.normal), v.uv, color, uv_transform,
                                material});
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        // A mirroring matrix turns the winding over; merged triangles are all drawn with one winding.
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (mirrored)
            out.indices.insert(out.indices.end(), {base + a, base + c, base + b});
        else
            out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
    }
}

}  // namespace trackbed::engine::frontend::window
