// The level a run settles at with no choice stored: slow frames step it down within a few frames, fast
// ones up only after seconds, it settles at the highest level that holds the budget with room to spare,
// one stall costs nothing, a level that proved slow is tried again only after longer and longer waits,
// and a level the player chose is never replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/frontend/window/adaptive_quality.hpp"
#include "engine/platform/application.hpp"

namespace trackbed::engine::frontend::window {
namespace {

constexpr int kLevels = 6;

// Runs `frames` frames whose work costs cost[level] ms; returns how many were drawn at each level.
std::vector<int> RunFrames(AdaptiveQuality& q, const std::vector<double>& cost, int frames) {
    std::vector<int> at(kLevels, 0);
    for (int i = 0; i < frames; ++i) {
        ++at[static_cast<std::size_t>(q.level())];
        q.frame(cost[static_cast<std::size_t>(q.level())]);
    }
    return at;
}

// A machine whose frames cost `cost[level]` ms at each level, and the level it must settle at from `start`.
struct SettleCase {
    const char* name;
    int start;
    std::vector<double> cost;
    int settled;
};

TEST(AdaptiveQuality, SettlesAtTheHighestLevelThatHoldsTheBudgetWithRoom) {
    const SettleCase cases[] = {
        {"a fast machine climbs to the top", 0, {2, 3, 4, 5, 6, 8}, 5},
        {"a slow machine falls to the bottom", 3, {25, 30, 35, 40, 45, 50}, 0},
        {"from below: stops where the next would not fit", 0, {6, 8, 12, 20, 30, 40}, 2},
        {"from above: falls to the first that holds", 5, {6, 8, 12, 20, 30, 40}, 2},
        {"a level within the budget but without room stays", 3, {6, 8, 12, 15, 30, 40}, 3},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptiveQuality q(c.start, kLevels);
        RunFrames(q, c.cost, 60 * 60);  // a minute
        EXPECT_EQ(q.level(), c.settled);
    }
}

// Levels do not all cost the same step more: a level that adds the shadow pass costs half as much
// again, one that grows the view a little a tenth or a fifth. One guess for every step would keep a
// machine below a level that holds the budget with room.
TEST(AdaptiveQuality, ClimbsByWhatEachStepIsGuessedToCost) {
    struct Case {
        const char* name;
        std::vector<double> guesses;
        std::vector<double> cost;
        int settled;  // where it spends nearly all of the second half minute
    };
    const Case cases[] = {
        {"one guess for every step stops below a level that fits", {}, {6, 11, 13, 14.5, 30, 40}, 1},
        {"a guess per step climbs to it", {1.5, 1.2, 1.1, 1.4, 1.25}, {6, 11, 13, 14.5, 30, 40}, 3},
        {"a guess too low costs a try, then the level below holds",
         {1.1, 1.1, 1.1, 1.1, 1.1},
         {6, 11, 13, 20, 30, 40},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptiveQuality::Options o;
        o.step_guesses = c.guesses;
        AdaptiveQuality q(0, kLevels, o);
        RunFrames(q, c.cost, 60 * 30);
        const std::vector<int> later = RunFrames(q, c.cost, 60 * 30);
        EXPECT_GT(later[static_cast<std::size_t>(c.settled)], 60 * 30 * 9 / 10);
    }
}

TEST(AdaptiveQuality, StepsDownWithinAFewFramesAndUpOnlyAfterSeconds) {
    AdaptiveQuality::Options o;
    AdaptiveQuality down(3, kLevels, o);
    int frames = 0;
    while (down.level() == 3 && frames < 1000) {
        down.frame(40);
        ++frames;
    }
    EXPECT_EQ(down.level(), 2);
    EXPECT_EQ(frames, o.scene_settle_frames + o.down_frames)
        << "the first slow median after the scene's first second steps down";

    AdaptiveQuality up(0, kLevels, o);
    frames = 0;
    while (up.level() == 0 && frames < 10000) {
        up.frame(3);
        ++frames;
    }
    EXPECT_EQ(up.level(), 1);
    EXPECT_EQ(frames, o.scene_settle_frames + o.up_frames) << "seconds of fast frames step up";
}

TEST(AdaptiveQuality, OneStallCostsNothingButSteadySlownessDoes) {
    AdaptiveQuality q(2, kLevels);
    for (int i = 0; i < 150; ++i) q.frame(i == 50 ? 200.0 : 12.0);
    EXPECT_EQ(q.level(), 2) << "a single stall (a compile, a page fault) is not the level's cost";
    for (int i = 0; i < 3; ++i) q.frame(200.0);
    EXPECT_EQ(q.level(), 2) << "three slow frames of ten are not the median";
    for (int i = 0; i < 10; ++i) q.frame(200.0);
    EXPECT_EQ(q.level(), 1);
}

TEST(AdaptiveQuality, ALevelThatProvedSlowIsTriedAgainOnlyRarely) {
    // Level 1 holds with room, level 2 does not: each try of level 2 costs a few slow frames.
    const std::vector<double> cost = {5, 9, 25, 30, 35, 40};
    AdaptiveQuality q(1, kLevels);
    const std::vector<int> first = RunFrames(q, cost, 60 * 10);
    const std::vector<int> later = RunFrames(q, cost, 60 * 120);
    EXPECT_LE(q.level(), 2);
    EXPECT_LT(later[2], 60 * 120 / 20) << "under a twentieth of two minutes spent trying the slow level";
    EXPECT_GT(later[1], 60 * 120 * 9 / 10);
    EXPECT_GT(first[2], 0) << "but it was tried";
}

TEST(AdaptiveQuality, StallsNowAndThenDoNotKeepItFromTryingAgainALevelThatWasSlow) {
    // For twenty seconds level 3 is slow (another program is busy); then every level would fit, but one
    // frame in thirty stalls (a page fault, another process) for the rest of the three minutes.
    const std::vector<double> busy = {4, 6, 8, 30, 35, 40}, quiet = {4, 5, 6, 8, 10, 12};
    AdaptiveQuality q(0, kLevels);
    for (int i = 0; i < 60 * 20; ++i) q.frame(busy[static_cast<std::size_t>(q.level())]);
    ASSERT_EQ(q.level(), 2) << "the fixture: level 3 proved slow";
    for (int i = 0; i < 60 * 180; ++i)
        q.frame(i % 30 == 29 ? 80.0 : quiet[static_cast<std::size_t>(q.level())]);
    EXPECT_EQ(q.level(), kLevels - 1) << "the slow level was tried again, and every one above it";
}

// A scene is drawn at the level it settled at: a menu's light vehicle preview may climb, but the
// mission still starts where the run started and settles on its own, and each keeps its level.
TEST(SceneQualities, ALightSceneDoesNotRaiseTheLevelAMissionStartsAt) {
    const std::vector<double> preview = {2, 3, 4, 5, 6, 8}, mission = {6, 9, 13, 25, 30, 40};
    auto run = [](SceneQualities& s, const std::vector<double>& cost) {
        for (int i = 0; i < 60 * 60; ++i)
            s.current().frame(cost[static_cast<std::size_t>(s.current().level())]);
        return s.current().level();
    };
    SceneQualities s(0, kLevels);
    EXPECT_EQ(s.enter("Garage"), 0);
    EXPECT_EQ(run(s, preview), 5);
    EXPECT_EQ(s.enter("GamePlay"), 0) << "a scene met for the first time starts where the run started";
    EXPECT_EQ(run(s, mission), 2);
    EXPECT_EQ(s.enter("Garage"), 5) << "met again: where it settled";
    EXPECT_EQ(s.enter("GamePlay"), 2);
    // Its first frames back (loading) are not judged, however slow.
    for (int i = 0; i < 30; ++i) s.current().frame(200.0);
    EXPECT_EQ(s.current().level(), 2);
}

TEST(AdaptiveQuality, NeverReplacesALevelThePlayerChose) {
    struct Case {
        const char* name;
        bool chosen;
        int expected;  // the level after a minute of slow frames
    };
    const Case cases[] = {{"nothing stored: the frames decide", false, 0}, {"a stored choice wins", true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application app;
        if (c.chosen)
            app.set_quality_level(4);
        else
            ASSERT_TRUE(app.suggest_quality_level(4));
        AdaptiveQuality q(app.quality_level(), static_cast<int>(app.quality_level_names().size()));
        for (int i = 0; i < 60 * 60; ++i) adapt_quality(q, app, 40.0);
        EXPECT_EQ(app.quality_level(), c.expected);
        EXPECT_EQ(app.quality_level_chosen(), c.chosen);
    }
    // A choice made while it adapts stops it at once.
    platform::Application app;
    AdaptiveQuality q(app.quality_level(), static_cast<int>(app.quality_level_names().size()));
    for (int i = 0; i < 90; ++i) adapt_quality(q, app, 40.0);
    ASSERT_LT(app.quality_level(), 3) << "the fixture must have stepped down";
    app.set_quality_level(5);
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(adapt_quality(q, app, 40.0).has_value());
    EXPECT_EQ(app.quality_level(), 5);
}

// In a page the browser draws after the frame's own work, out of its sight: a display refreshing at
// 60 Hz shows whether the drawing kept up by when the next frame comes (a whole refresh later or more).
TEST(AdaptiveQuality, APageSettlesWhereTheBrowsersDrawingKeepsUpNotWhereTheWorkDoes) {
    const double refresh = 1000.0 / 60.0;
    // Here the cost is what the browser takes to draw a frame at each level.
    const SettleCase cases[] = {
        {"a phone's GPU keeps up to level 3", 0, {3, 5, 8, 12, 20, 30}, 3},
        {"a software rasteriser keeps up with none", 3, {45, 55, 70, 90, 120, 160}, 0},
        {"a desktop GPU keeps up with all", 0, {1, 1, 2, 2, 3, 4}, 5},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptiveQuality q(c.start, kLevels);
        AdaptiveQuality work_only(c.start, kLevels);
        const double work = 2.0;  // the frame's own work is small at every level
        for (int i = 0; i < 60 * 60; ++i) {
            // The next frame comes at the first refresh after the drawing is done.
            const double total = work + c.cost[static_cast<std::size_t>(q.level())];
            const double interval = std::ceil(total / refresh) * refresh;
            q.frame(page_frame_cost(work, interval, refresh));
            work_only.frame(work);
        }
        EXPECT_EQ(q.level(), c.settled);
        EXPECT_EQ(work_only.level(), kLevels - 1) << "the frame's work alone would climb to the top";
    }
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
