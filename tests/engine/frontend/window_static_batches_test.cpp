// Shapes that stand still are merged into one buffer per patch of ground: a shape joins only after it
// looked the same for a while (and counts as settled, merged or not), leaves at once when it moves or
// changes, and a shape switched off or
// destroyed is no longer drawn from its batch. The merged vertices are the shapes' own, placed in the
// world.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/frontend/window/static_batches.hpp"

namespace trackbed::engine::frontend::window {
namespace {

struct Site {
    int ids[4] = {};  // addresses stand for the shapes
    std::vector<BatchCandidate> shapes;

    Site() {
        // Three mergeable shapes, two in one cell and one in the next, and one that never merges.
        for (int i = 0; i < 4; ++i) {
            BatchCandidate c;
            c.id = &ids[i];
            c.look = 100 + static_cast<std::uint64_t>(i);
            c.mergeable = i != 3;
            const float x = i == 2 ? StaticBatches::kCellSize * 1.5f : 1.0f + static_cast<float>(i);
            c.key = StaticBatches::key_for({x, 0, 2}, 1, false, true, false);
            shapes.push_back(c);
        }
    }
};

std::vector<std::size_t> members(const StaticBatches& b, const BatchKey& k) {
    const auto it = b.batches().find(k);
    return it == b.batches().end() ? std::vector<std::size_t>{} : it->second.members;
}

TEST(StaticBatches, ShapesJoinOnceSettledAndLeaveWhenTheyMoveOrGo) {
    Site site;
    StaticBatches b;
    const BatchKey first = site.shapes[0].key, second = site.shapes[2].key;
    ASSERT_NE(first, second) << "a shape one and a half cells away is in another cell";
    ASSERT_EQ(first, site.shapes[1].key);

    for (int f = 0; f < StaticBatches::kSettleFrames; ++f) {
        b.update(site.shapes);
        EXPECT_TRUE(b.batches().empty()) << "frame " << f << ": nothing has settled yet";
    }
    b.update(site.shapes);
    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_EQ(members(b, first), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(members(b, second), (std::vector<std::size_t>{2}));
    EXPECT_TRUE(b.batches().at(first).changed) << "a new batch is built";
    EXPECT_TRUE(b.merged(0) && b.merged(1) && b.merged(2));
    EXPECT_FALSE(b.merged(3)) << "not mergeable: always drawn alone";
    EXPECT_TRUE(b.settled(3)) << "but still: its shadow is kept with the others'";

    b.update(site.shapes);
    EXPECT_FALSE(b.batches().at(first).changed) << "the same members looking the same: the buffer is kept";

    // Shape 1 moves: it leaves its batch this very frame, and the batch is built again without it.
    site.shapes[1].look = 999;
    b.update(site.shapes);
    EXPECT_EQ(members(b, first), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(b.batches().at(first).changed);
    EXPECT_FALSE(b.merged(1)) << "drawn alone while it moves";
    EXPECT_FALSE(b.settled(1));
    EXPECT_TRUE(b.settled(0));
    for (int f = 0; f < StaticBatches::kSettleFrames; ++f) b.update(site.shapes);
    EXPECT_EQ(members(b, first), (std::vector<std::size_t>{0, 1})) << "settled again where it stopped";

    // Shape 2 is switched off (not among the frame's shapes): its batch goes with it.
    std::vector<BatchCandidate> without = {site.shapes[0], site.shapes[1], site.shapes[3]};
    b.update(without);
    EXPECT_EQ(b.batches().count(second), 0u);
    ASSERT_EQ(b.dropped().size(), 1u);
    EXPECT_EQ(b.dropped().front(), second);
    EXPECT_FALSE(b.batches().at(first).changed) << "the other batch is untouched";
    // Back on: it settles again before it is merged (its look is not trusted across the gap).
    b.update(site.shapes);
    EXPECT_EQ(b.batches().count(second), 0u);
    EXPECT_FALSE(b.merged(2));
}

TEST(StaticBatches, AShapeThatChangesItsLookLeavesItsBatchTheSameFrame) {
    Site site;
    StaticBatches b;
    for (int f = 0; f <= StaticBatches::kSettleFrames; ++f) b.update(site.shapes);
    const BatchKey first = site.shapes[0].key;
    // Another colour on a settled shape: the same frame draws it alone and the batch without it.
    site.shapes[0].look = 7;
    b.update(site.shapes);
    EXPECT_EQ(members(b, first), (std::vector<std::size_t>{1}));
    EXPECT_TRUE(b.batches().at(first).changed);
}

// A pile of loose pieces in one cell is spread over batches of at most kMaxMembers, so that one
// piece moving rebuilds one small buffer; every piece is drawn exactly once.
TEST(StaticBatches, APileIsSpreadOverSmallBatches) {
    const std::size_t pile = StaticBatches::kMaxMembers + 6;
    std::vector<int> ids(pile);
    std::vector<BatchCandidate> shapes;
    for (std::size_t i = 0; i < pile; ++i)
        shapes.push_back({&ids[i], i, true, StaticBatches::key_for({1, 0, 1}, 1, false, true, true)});
    StaticBatches b;
    for (int f = 0; f <= StaticBatches::kSettleFrames; ++f) b.update(shapes);
    ASSERT_EQ(b.batches().size(), 2u);
    std::vector<int> drawn(pile, 0);
    for (const auto& [key, batch] : b.batches()) {
        EXPECT_LE(batch.members.size(), StaticBatches::kMaxMembers);
        for (std::size_t i : batch.members) ++drawn[i];
    }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), static_cast<long>(pile))
        << "each piece in one batch";

    // The last piece moves: only the batch that held it is built again.
    shapes.back().look = 12345;
    b.update(shapes);
    int changed = 0;
    for (const auto& [key, batch] : b.batches()) changed += batch.changed ? 1 : 0;
    EXPECT_EQ(changed, 1);
}

TEST(StaticBatches, PlacedVerticesAreTheShapesOwnInTheWorld) {
    MeshData tri;
    tri.vertices = {
        {{0, 0, 0}, {0, 0, -1}, {0, 0}}, {{1, 0, 0}, {0, 0, -1}, {1, 0}}, {{0, 1, 0}, {0, 0, -1}, {0, 1}}};
    tri.indices = {0, 1, 2};
    struct Case {
        const char* name;
        Mat4 model;
    };
    const Case cases[] = {
        {"moved and stretched", glm::scale(glm::translate(Mat4(1.0f), Vec3(5, 0, -3)), Vec3(2, 3, 4))},
        {"mirrored", glm::scale(Mat4(1.0f), Vec3(-1, 1, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchMesh out;
        out.vertices.resize(2);  // appended after what is there
        append_placed(out, tri, c.model, Vec4(0.1f, 0.2f, 0.3f, 1), Vec4(2, 2, 0.5f, 0), Vec2(4, 0));
        ASSERT_EQ(out.vertices.size(), 5u);
        ASSERT_EQ(out.indices.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const BatchVertex& v = out.vertices[2 + i];
            const Vec3 expected = Vec3(c.model * Vec4(tri.vertices[i].position, 1));
            EXPECT_NEAR(glm::length(v.position - expected), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
            EXPECT_EQ(v.uv, tri.vertices[i].uv);
            EXPECT_EQ(v.color, Vec4(0.1f, 0.2f, 0.3f, 1));
            EXPECT_EQ(v.material, Vec2(4, 0));
        }
        EXPECT_GE(out.indices[0], 2u) << "indices point at the appended vertices";
        // The winding keeps agreeing with the normals as the unplaced triangle's does (clockwise seen
        // from the side they point to), mirror or not.
        const Vec3 a = out.vertices[out.indices[0]].position, b = out.vertices[out.indices[1]].position,
                   d = out.vertices[out.indices[2]].position;
        const Vec3 n = out.vertices[out.indices[0]].normal;
        const float unplaced = glm::dot(glm::cross(tri.vertices[1].position - tri.vertices[0].position,
                                                   tri.vertices[2].position - tri.vertices[0].position),
                                        tri.vertices[0].normal);
        EXPECT_GT(glm::dot(glm::cross(b - a, d - a), n) * unplaced, 0.0f);
    }
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
