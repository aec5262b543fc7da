// The mission's start, its countdown against the time scale, the one-minute warning and the ten more
// minutes, through the real GamePlay scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/MinuteSeconds.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/ads/rewarded_video.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using game::GamePlayScript;
namespace keys = game::ProgressKeys;
namespace gp = gameplay;

// Allowance in seconds when comparing clock values. Checks that span many frames use a wider one.
constexpr float kTol = 1e-3f;

// ---- start ------------------------------------------------------------------------------------------

struct StartCase {
    int mode, level;
    // Mode 1 counts from 0 and mode 2 follows after its 20 missions: level 6 of mode 1 is index 5,
    // level 1 of mode 2 is 20 and level 7 is 26.
    int index;    // mission index
    float limit;  // the scene's LevelTime for it
    const char* level_text;
};

class MissionStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MissionStart, ReadsTheMissionAndWaitsFrozenBehindTheObjective) {
    const StartCase c = GetParam();
    MissionSim sim;
    // Stored before the mission loads, so that the HUD finds the amount when it first fills its
    // cash text.
    sim.prefs().set_int(keys::Cash, 1234);
    sim.load_mission(c.mode, c.level);
    sim.frames(1);

    EXPECT_EQ(sim.controller().CurrentLevel(), c.index);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, c.limit);
    EXPECT_EQ(sim.text(gp::kLevel), c.level_text);
    EXPECT_EQ(sim.text(gp::kCash), "1234");
    EXPECT_EQ(sim.time_scale(), 0.0f);
    EXPECT_FALSE(GamePlayScript::GameStart);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    EXPECT_TRUE(sim.shown(gp::kObjective));
    EXPECT_FALSE(sim.shown(gp::kControls));

    // Frozen: however long the player reads, no time passes.
    sim.frames(600);
    // 600 frames are ten seconds at 60 frames a second, so a clock that ignored the zero time
    // scale would show up here.
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, c.limit);
}

INSTANTIATE_TEST_SUITE_P(Table, MissionStart,
                         ::testing::Values(StartCase{1, 1, 0, 240, "Level1"},
                                           StartCase{1, 6, 5, 180, "Level6"},
                                           StartCase{1, 20, 19, 240, "Level20"},
                                           // Mode 2 shows its own level number, not the mission number.
                                           StartCase{2, 1, 20, 420, "Level1"},
                                           StartCase{2, 7, 26, 480, "Level7"}));

TEST(MissionStart, TheSceneHoldsALimitForEveryMission) {
    MissionSim sim;
    sim.load_mission(1, 1);
    const auto& limits = sim.controller().LevelTime;
    // 20 missions of mode 1 and 7 of mode 2, one limit each, found by mission index.
    ASSERT_EQ(limits.size(), 27u);
    for (float limit : limits) EXPECT_GT(limit, 60.0f) << "a career limit this short opens with the warning";
}

TEST(MissionStart, TheFlagsOfThePreviousMissionAreReset) {
    MissionSim sim;
    // Both flags are static and outlive a scene, so a mission inherits the last one's values
    // unless its start clears them. Setting them before the load stands in for a mission that was
    // played to its end.
    GamePlayScript::GameStart = true;
    GamePlayScript::GameComplete = true;
    sim.load_mission(1, 2);
    sim.frames(1);
    EXPECT_FALSE(GamePlayScript::GameStart);
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

// ---- countdown --------------------------------------------------------------------------------------

TEST(Countdown, RunsOnlyOnceTheObjectiveIsAcceptedAndOnlyInGameTime) {
    MissionSim sim;
    sim.start_mission(1, 2);  // 300 s
    EXPECT_EQ(sim.time_scale(), 1.0f);
    EXPECT_TRUE(GamePlayScript::GameStart);
    EXPECT_TRUE(sim.shown(gp::kControls));
    EXPECT_FALSE(sim.shown(gp::kObjective));

    sim.seconds(10);
    // 300 - 10 = 290, with room for about three frames either way.
    EXPECT_NEAR(GamePlayScript::currentTime, 290.0f, 0.05f);
    EXPECT_EQ(sim.text(gp::kTime), game::ToMinuteSeconds(GamePlayScript::currentTime));

    sim.click(gp::kPauseButton);
    EXPECT_EQ(sim.time_scale(), 0.0f);
    // Read after the click, so any time that passed up to the pause is already counted.
    const float paused_at = GamePlayScript::currentTime;
    sim.frames(300);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, paused_at);

    sim.click("/DialogCanvas/PauseDialog/Panel/ResumeButton");
    sim.seconds(5);
    EXPECT_NEAR(GamePlayScript::currentTime, paused_at - 5.0f, 0.05f);
}

TEST(Countdown, FollowsTheTimeScale) {
    MissionSim sim;
    sim.start_mission(1, 2);
    sim.world().time().time_scale = 0.5f;
    sim.frames(120);  // two real seconds
    // 120 frames are two real seconds, which at half speed take one second off the clock: 300 - 1
    // = 299.
    EXPECT_NEAR(GamePlayScript::currentTime, 299.0f, kTol * 10);
}

TEST(Countdown, StopsOnceTheMissionHasEnded) {
    MissionSim sim;
    sim.start_mission(1, 2);
    sim.seconds(1);
    GamePlayScript::GameComplete = true;  // as a hurdle of the checkpoint run does
    // GameStart stays true here, so GameComplete alone has to stop the clock.
    const float left = GamePlayScript::currentTime;
    sim.seconds(5);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, left);
}

// ---- one-minute warning -------------------------------------------------------------------------

struct WarningCase {
    float limit;
    bool on_first_frame;
};

class Warning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warning, ShowsWhenAMinuteOrLessIsLeft) {
    const WarningCase c = GetParam();
    MissionSim sim;
    sim.load_mission(1, 1);
    // Replaced after the load but before the first frame, so the mission starts its clock with
    // this limit. Entry 0 belongs to level 1 of mode 1.
    sim.controller().LevelTime[0] = c.limit;
    sim.frames(1);
    sim.click(gp::kStart);
    sim.frames(1);
    EXPECT_EQ(sim.shown(gp::kTimeUp), c.on_first_frame) << "limit " << c.limit;
    // Runs until just under a minute is left: 240 waits 180.1 s and 60.5 waits 0.6 s. For 30 the
    // sum is negative, so the lower bound of 0.1 s applies.
    sim.seconds(std::max(0.1f, c.limit - 60.0f + 0.1f));
    EXPECT_TRUE(sim.shown(gp::kTimeUp));
    // The dialog does not pause the game.
    EXPECT_EQ(sim.time_scale(), 1.0f);
    EXPECT_LE(GamePlayScript::currentTime, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, Warning,
                         ::testing::Values(WarningCase{30, true}, WarningCase{60, true},
                                           WarningCase{60.5f, false}, WarningCase{240, false}));

struct ExtraTimeCase {
    const char* name;
    int cash;
    // The cash decides which: from 500 up the dialog offers the cash button, below that the video.
    const char* button;  // the one the dialog shows
    int cash_after;
};

class TenMoreMinutes : public ::testing::TestWithParam<ExtraTimeCase> {};

TEST_P(TenMoreMinutes, AddSixHundredSecondsAndTheWarningComesBackAMinuteBeforeTheEnd) {
    const ExtraTimeCase c = GetParam();
    // One side is made a std::string so that the text is compared and not the two pointers.
    const bool video_button = c.button == std::string(gp::kTimeUpVideo);
    MissionSim sim;
    // Made only for the video case and before the mission loads. Declared after sim, which it is
    // built on, so it is destroyed first.
    std::optional<RewardedVideo> video;
    if (video_button) video.emplace(sim);
    sim.prefs().set_int(keys::Cash, c.cash);
    sim.load_mission(1, 6);  // 180 s
    sim.frames(1);
    sim.click(gp::kStart);
    // 180 - 121 leaves 59 s, just inside the last minute.
    sim.seconds(121);
    ASSERT_TRUE(sim.shown(gp::kTimeUp));
    EXPECT_TRUE(sim.shown(c.button));
    EXPECT_FALSE(sim.shown(c.button == std::string(gp::kTimeUpCash) ? gp::kTimeUpVideo : gp::kTimeUpCash));

    const float before = GamePlayScript::currentTime;
    if (video) video->ready();
    sim.click(c.button);
    // The video's reward comes a frame later, and the clock runs on in that frame.
    if (video) video->watch_to_end();
    // The cash button adds its time at once, so only rounding is allowed for. The video may be one
    // frame off.
    EXPECT_NEAR(GamePlayScript::currentTime, before + 600.0f, video ? sim.frame_seconds + kTol : kTol);
    EXPECT_FALSE(sim.shown(gp::kTimeUp));
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), c.cash_after);

    // Ten minutes later the minute is up again.
    sim.seconds(598);
    EXPECT_FALSE(sim.shown(gp::kTimeUp));
    sim.seconds(3);
    EXPECT_TRUE(sim.shown(gp::kTimeUp));
}

// 500 is the price and the boundary: exactly that much still buys the time and leaves 0, while 499
// gets the video button and keeps its cash.
INSTANTIATE_TEST_SUITE_P(Table, TenMoreMinutes,
                         ::testing::Values(ExtraTimeCase{"ForCash", 700, gp::kTimeUpCash, 200},
                                           ExtraTimeCase{"ForCashExactly", 500, gp::kTimeUpCash, 0},
                                           ExtraTimeCase{"ForAVideo", 499, gp::kTimeUpVideo, 499}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TenMoreMinutes, WithoutTheCashShowTheNoticeForOneAndAHalfSecondsAndChangeNothing) {
    MissionSim sim;
    sim.prefs().set_int(keys::Cash, 499);
    sim.load_mission(1, 6);
    sim.frames(1);
    sim.click(gp::kStart);
    sim.seconds(121);
    const float left = GamePlayScript::currentTime;

    // Called by name because with 499 the dialog shows the video button, so there is no cash
    // button to click.
    sim.world().call(sim.controller(), "Add10Minutes");
    EXPECT_TRUE(sim.shown(gp::kNoCash));
    EXPECT_TRUE(sim.shown(gp::kTimeUp));
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 499);
    EXPECT_NEAR(GamePlayScript::currentTime, left, kTol);
    // The two waits bracket the notice's end: still up at 1.4 s, gone at 1.6 s.
    sim.seconds(1.4);
    EXPECT_TRUE(sim.shown(gp::kNoCash));
    sim.seconds(0.2);
    EXPECT_FALSE(sim.shown(gp::kNoCash));
}

TEST(TenMoreMinutes, AreNotSoldOnceTheMissionHasFailed) {
    // Regression: the time-up dialog stays on screen behind the failure banner; a tap on it took 500
    // cash for a countdown that had already stopped.
    MissionSim sim;
    // More than the price of 500, so a lack of cash cannot be what refuses the sale.
    sim.prefs().set_int(keys::Cash, 800);
    sim.load_mission(1, 6);
    sim.frames(1);
    sim.click(gp::kStart);
    // One second past the 180 s limit, so the mission has ended by running out of time; the
    // assertion makes sure of that before the purchase is tried.
    sim.seconds(181);
    ASSERT_TRUE(GamePlayScript::GameComplete);
    sim.world().call(sim.controller(), "Add10Minutes");
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 800);
}

}  // namespace
}  // namespace trackbed::testing
