// The light's box stays put while the view wanders a little and always holds the shadowed radius
// around it; the parts of the map the moving shapes drew over are all copied back, and little else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/frontend/window/shadow_layers.hpp"

namespace trackbed::engine::frontend::window {
namespace {

TEST(ShadowBox, StaysWhileTheViewWandersAndAlwaysHoldsTheRadius) {
    struct Case {
        const char* name;
        Vec3 step;  // the focus's move per frame, in the light's space
    };
    const Case cases[] = {
        {"driving across the light", {0.15f, 0.0f, 0.0f}},
        {"driving diagonally", {0.1f, -0.12f, 0.0f}},
        {"driving along the light", {0.0f, 0.05f, 0.3f}},
        {"standing still", {0.0f, 0.0f, 0.0f}},
    };
    constexpr float kRadius = 35.0f;
    constexpr int kTexels = 1024, kFrames = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShadowBox box;
        Vec3 focus{3.3f, -7.1f, 20.0f};
        EXPECT_TRUE(box.follow(focus, kRadius, kTexels)) << "the first frame places it";
        int moves = 0;
        for (int f = 0; f < kFrames; ++f) {
            focus += c.step;
            if (box.follow(focus, kRadius, kTexels)) ++moves;
            const Vec3 centre = box.centre();
            ASSERT_LE(std::abs(focus.x - centre.x) + kRadius, box.half_width() + 1e-3f) << "frame " << f;
            ASSERT_LE(std::abs(focus.y - centre.y) + kRadius, box.half_width() + 1e-3f) << "frame " << f;
        }
        // Each move follows at least a drift's worth of travel: the still layer is drawn rarely.
        const float travel = glm::length(Vec2(c.step)) * kFrames;
        const float along = std::abs(c.step.z) * kFrames;
        EXPECT_LE(moves, static_cast<int>(travel / (kRadius * ShadowBox::kDrift)) +
                             static_cast<int>(along / ShadowBox::kDepthDrift) + 1);
    }
    // A new level (another radius or map size) places it again at once.
    ShadowBox box;
    box.follow({0, 0, 0}, 35.0f, 1024);
    EXPECT_FALSE(box.follow({1, 1, 1}, 35.0f, 1024));
    EXPECT_TRUE(box.follow({1, 1, 1}, 45.0f, 1024));
    EXPECT_TRUE(box.follow({1, 1, 1}, 45.0f, 2048));
    const float texel = 2.0f * box.half_width() / 2048.0f;
    EXPECT_NEAR(std::remainder(box.centre().x, texel), 0.0f, 1e-4f) << "on whole texels";
}

// True when texel (x, y) lies in one of `rects`.
bool covered(const std::vector<PixelRect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    });
}

TEST(DirtyTiles, EveryMarkedTexelIsCopiedBackAndLittleElse) {
    constexpr int kSize = 1024, kTile = kSize / DirtyTiles::kTiles;
    struct Mark {
        float x0, y0, x1, y1;
    };
    struct Case {
        const char* name;
        std::vector<Mark> marks;
        int most_rects;
    };
    const Case cases[] = {
        {"one vehicle", {{100, 100, 180, 150}}, 1},
        {"a vehicle and a coin far apart", {{100, 100, 180, 150}, {900, 20, 910, 30}}, 2},
        {"corners flipped", {{180, 150, 100, 100}}, 1},
        {"over the map's edge", {{-50, 1000, 40, 1500}}, 1},
        {"a block of tiles is one copy", {{0, 0, 3 * kTile - 1, 5 * kTile - 1}}, 1},
        {"wholly outside", {{-90, -90, -10, -10}, {2000, 5, 2100, 9}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirtyTiles tiles;
        tiles.reset(kSize);
        for (const Mark& m : c.marks) tiles.mark(m.x0, m.y0, m.x1, m.y1);
        EXPECT_EQ(tiles.empty(), c.most_rects == 0);
        const std::vector<PixelRect> rects = tiles.take();
        EXPECT_LE(static_cast<int>(rects.size()), c.most_rects);
        int area = 0;
        for (const PixelRect& r : rects) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, kSize);
            EXPECT_LE(r.y + r.height, kSize);
            area += r.width * r.height;
        }
        int marked_tiles_area = 0;
        for (const Mark& m : c.marks) {
            const int x0 = std::clamp(static_cast<int>(std::min(m.x0, m.x1)), 0, kSize - 1);
            const int x1 = std::clamp(static_cast<int>(std::max(m.x0, m.x1)), 0, kSize - 1);
            const int y0 = std::clamp(static_cast<int>(std::min(m.y0, m.y1)), 0, kSize - 1);
            const int y1 = std::clamp(static_cast<int>(std::max(m.y0, m.y1)), 0, kSize - 1);
            if (std::max(m.x0, m.x1) < 0 || std::min(m.x0, m.x1) >= kSize || std::max(m.y0, m.y1) < 0 ||
                std::min(m.y0, m.y1) >= kSize)
                continue;
            for (int y : {y0, (y0 + y1) / 2, y1})
                for (int x : {x0, (x0 + x1) / 2, x1}) EXPECT_TRUE(covered(rects, x, y)) << x << "," << y;
            marked_tiles_area +=
                (x1 / kTile - x0 / kTile + 1) * (y1 / kTile - y0 / kTile + 1) * kTile * kTile;
        }
        EXPECT_LE(area, marked_tiles_area) << "no more than the tiles the marks touch";
        EXPECT_TRUE(tiles.empty()) << "taking them forgets them";
        EXPECT_TRUE(tiles.take().empty());
    }
    // The map a size that is not a multiple of the tiles: the last tile reaches the edge.
    DirtyTiles odd;
    odd.reset(1000);
    odd.mark(990, 990, 999, 999);
    const std::vector<PixelRect> rects = odd.take();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x + rects[0].width, 1000);
    EXPECT_EQ(rects[0].y + rects[0].height, 1000);
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
