// The one-minute-left dialog and the fail dialog's skip as a player meets them in the real GamePlay scene:
// the video buttons grant only what a watched video pays for, the dialog's bar runs out with the last
// minute, and GIVE UP ends the mission.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/ads/rewarded_video.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using engine::services::AdFormat;
using engine::services::AdOperation;
using game::GamePlayScript;
namespace keys = game::ProgressKeys;
namespace gp = gameplay;

constexpr const char* kTimeUpBar = "/DialogCanvas/TimeUpDialog/Bar/Fill";
constexpr const char* kGiveUp = "/DialogCanvas/TimeUpDialog/GiveUpButton";
constexpr const char* kSkip = "/DialogCanvas/FailDialog/Panel/SkipButton";
constexpr const char* kNoVideo = "/DialogCanvas/NoVideo";

// ---- the video buttons ------------------------------------------------------------------------------

enum class Button { TenMinutes, SkipLevel };
enum class Player { Watches, ClosesEarly, FindsNoVideo, HasNoAdManager };

struct VideoCase {
    const char* name;
    Button button;
    Player player;
    bool granted;
};

class VideoButtons : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoButtons, GrantOnlyWhenTheVideoPaysTheReward) {
    const VideoCase c = GetParam();
    MissionSim sim;
    std::optional<RewardedVideo> video;
    if (c.player != Player::HasNoAdManager) video.emplace(sim);
    sim.prefs().set_int(keys::Cash, 0);  // the time-up dialog offers the video
    sim.prefs().set_int(keys::T_Levels, 7);
    sim.start_mission(1, 7);  // 240 s
    const std::string path = c.button == Button::TenMinutes ? gp::kTimeUpVideo : kSkip;
    if (c.button == Button::TenMinutes) {
        sim.seconds(181);
        ASSERT_TRUE(sim.shown(gp::kTimeUpVideo));
    } else {
        sim.controller().ShowTimeUpGameOver();
        sim.seconds(3.05);
        ASSERT_TRUE(sim.shown(gp::kFail));
    }
    const std::string store_before = sim.prefs().to_json();
    if (video) video->ready(c.player != Player::FindsNoVideo);
    sim.ads().clear_calls();

    sim.click(path);
    const bool offered = c.player == Player::Watches || c.player == Player::ClosesEarly;
    EXPECT_EQ(video && video->showing(), offered);
    EXPECT_EQ(sim.shown(kNoVideo), !offered) << "the notice tells the player why nothing happens";
    if (c.player == Player::FindsNoVideo) {
        EXPECT_EQ(sim.ads().count_calls(AdOperation::Load, AdFormat::Rewarded), 1u)
            << "a video for the next tap";
    }
    // Nothing before the reward.
    EXPECT_TRUE(sim.shown(c.button == Button::TenMinutes ? gp::kTimeUp : gp::kFail));
    if (c.button == Button::TenMinutes) {
        EXPECT_LT(GamePlayScript::currentTime, 60.0f);
    }
    EXPECT_EQ(sim.prefs().to_json(), store_before);
    if (c.player == Player::Watches) video->watch_to_end();
    if (c.player == Player::ClosesEarly) video->close_early();

    sim.seconds(1.4);
    if (!c.granted) {
        EXPECT_EQ(sim.shown(kNoVideo), !offered);
    }
    sim.seconds(0.2);
    if (!c.granted) {
        EXPECT_FALSE(sim.shown(kNoVideo)) << "the notice goes after a moment";
    }
    if (c.button == Button::TenMinutes) {
        EXPECT_EQ(GamePlayScript::currentTime > 600.0f, c.granted) << "left: " << GamePlayScript::currentTime;
        EXPECT_EQ(sim.shown(gp::kTimeUp), !c.granted);
        EXPECT_FALSE(GamePlayScript::GameComplete);
    } else {
        EXPECT_EQ(sim.world().active_scene(), c.granted ? "LevelSelection" : "GamePlay");
        EXPECT_EQ(sim.prefs().get_int(keys::T_Levels, -1), c.granted ? 8 : 7);
        if (!c.granted) {
            EXPECT_EQ(sim.prefs().to_json(), store_before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VideoButtons,
    ::testing::Values(VideoCase{"TenMinutesWatched", Button::TenMinutes, Player::Watches, true},
                      VideoCase{"TenMinutesClosedEarly", Button::TenMinutes, Player::ClosesEarly, false},
                      VideoCase{"TenMinutesNoVideoReady", Button::TenMinutes, Player::FindsNoVideo, false},
                      VideoCase{"TenMinutesNoAdManager", Button::TenMinutes, Player::HasNoAdManager, false},
                      VideoCase{"SkipWatched", Button::SkipLevel, Player::Watches, true},
                      VideoCase{"SkipClosedEarly", Button::SkipLevel, Player::ClosesEarly, false},
                      VideoCase{"SkipNoVideoReady", Button::SkipLevel, Player::FindsNoVideo, false},
                      VideoCase{"SkipNoAdManager", Button::SkipLevel, Player::HasNoAdManager, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(VideoButtons, AVideoWatchedWhileTheClockRunsStillBuysTheTime) {
    // The game runs on behind the video (its watch time counts game seconds): the countdown goes on, and
    // the reward adds ten minutes to what is left when it comes.
    MissionSim sim;
    RewardedVideo video(sim);
    sim.start_mission(1, 6);  // 180 s
    sim.seconds(125);
    video.ready();
    sim.click(gp::kTimeUpVideo);
    ASSERT_TRUE(video.showing());
    EXPECT_EQ(sim.time_scale(), 1.0f);
    const float at_tap = GamePlayScript::currentTime;
    sim.seconds(5);
    EXPECT_NEAR(GamePlayScript::currentTime, at_tap - 5.0f, 0.05f);
    video.watch_to_end();
    EXPECT_NEAR(GamePlayScript::currentTime, at_tap - 5.0f + 600.0f, 0.05f);
    EXPECT_FALSE(sim.shown(gp::kTimeUp));
}

// ---- the bar ----------------------------------------------------------------------------------------

TEST(TimeUpBar, RunsOutWithTheLastMinuteAndStandsStillWhileTheGameIsPaused) {
    MissionSim sim;
    sim.start_mission(1, 6);  // 180 s
    sim.seconds(119.5);
    ASSERT_FALSE(sim.shown(gp::kTimeUp));
    sim.seconds(0.6);  // 59.9 s left: the dialog shows, its bar full but for the tenth of a second gone
    ASSERT_TRUE(sim.shown(gp::kTimeUp));
    EXPECT_NEAR(sim.fill(kTimeUpBar), 59.9f / 60.0f, 0.01f);

    struct Step {
        double seconds;
        float fill;
    };
    for (const Step s : {Step{14.9, 0.75f}, Step{15, 0.5f}, Step{15, 0.25f}, Step{14, 1.0f / 60.0f}}) {
        sim.seconds(s.seconds);
        EXPECT_NEAR(sim.fill(kTimeUpBar), s.fill, 0.01f)
            << "with " << GamePlayScript::currentTime << " s left";
        EXPECT_NEAR(sim.fill(kTimeUpBar), GamePlayScript::currentTime / 60.0f, 1e-4f);
    }

    // Paused: however long the pause, neither the clock nor the bar moves.
    const float paused_at = sim.fill(kTimeUpBar);
    sim.click(gp::kPauseButton);
    ASSERT_EQ(sim.time_scale(), 0.0f);
    sim.frames(600);
    EXPECT_FLOAT_EQ(sim.fill(kTimeUpBar), paused_at);
    sim.click("/DialogCanvas/PauseDialog/Panel/ResumeButton");
    ASSERT_EQ(sim.time_scale(), 1.0f);

    sim.seconds(1.2);  // past zero: the mission fails as the countdown ends
    EXPECT_FLOAT_EQ(sim.fill(kTimeUpBar), 0.0f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(sim.shown(gp::kFailedBanner));
}

TEST(TimeUpBar, StartsFullAgainWhenTheMinuteComesBackAfterTenMoreMinutes) {
    MissionSim sim;
    sim.prefs().set_int(keys::Cash, 600);
    sim.start_mission(1, 6);
    sim.seconds(150);  // 30 s left: half the bar
    EXPECT_NEAR(sim.fill(kTimeUpBar), 0.5f, 0.01f);
    sim.click(gp::kTimeUpCash);
    ASSERT_FALSE(sim.shown(gp::kTimeUp));
    // Shown early by the scene, the bar stays full until the last minute begins.
    sim.controller().ShowTimeUpDialouge();
    sim.frames(1);
    EXPECT_FLOAT_EQ(sim.fill(kTimeUpBar), 1.0f);
    sim.object(gp::kTimeUp).set_active(false);
    sim.frame_seconds = 0.1f;  // ten minutes of play in fewer frames
    sim.seconds(570.2);        // 59.8 s left
    ASSERT_TRUE(sim.shown(gp::kTimeUp));
    EXPECT_NEAR(sim.fill(kTimeUpBar), 59.8f / 60.0f, 0.01f);
}

// ---- giving up --------------------------------------------------------------------------------------

TEST(GiveUp, FailsTheMissionOnceAndWritesNothing) {
    MissionSim sim;
    sim.prefs().set_int(keys::Cash, 900);
    sim.prefs().set_int(keys::T_Levels, 6);
    sim.start_mission(1, 6);
    sim.seconds(125);
    ASSERT_TRUE(sim.shown(kGiveUp));
    const std::string store_before = sim.prefs().to_json();
    engine::Log::clear();

    sim.click(kGiveUp);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_FALSE(sim.shown(gp::kTimeUp));
    EXPECT_TRUE(sim.shown(gp::kFailedBanner));
    EXPECT_FALSE(sim.shown(gp::kControls));
    const float left = GamePlayScript::currentTime;

    // A second give-up (the scene may call it again) and the clock's own end change nothing more.
    sim.controller().ShowTimeUpGameOver();
    EXPECT_TRUE(sim.logged("Show Game Over refused: the mission has already failed"));
    sim.seconds(3.05);
    EXPECT_TRUE(sim.shown(gp::kFail));
    EXPECT_FALSE(sim.shown(gp::kFailedBanner));
    EXPECT_FALSE(sim.controller().is_invoking()) << "one failure sequence, already over";
    sim.seconds(60);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, left) << "the countdown stopped with the mission";
    EXPECT_TRUE(sim.shown(gp::kFail));
    EXPECT_EQ(sim.prefs().to_json(), store_before);
}

// The fail dialog takes the time-up dialog's place and says why the mission failed.
struct FailCase {
    const char* name;
    bool give_up;  // else the clock runs out
    const char* reason;
};

class FailReason : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailReason, TheFailDialogHidesTheTimeUpDialogAndSaysWhy) {
    const FailCase c = GetParam();
    MissionSim sim;
    sim.start_mission(1, 6);  // 180 s; the time-up dialog opens a minute before the end
    sim.seconds(125);
    ASSERT_TRUE(sim.shown(gp::kTimeUp));
    if (c.give_up)
        sim.click(kGiveUp);
    else
        sim.seconds(56);
    sim.seconds(3.1);
    ASSERT_TRUE(sim.shown(gp::kFail));
    EXPECT_FALSE(sim.shown(gp::kTimeUp)) << "the two dialogs never show together";
    EXPECT_EQ(sim.text("/DialogCanvas/FailDialog/Panel/Reason").rfind(c.reason, 0), 0u)
        << sim.text("/DialogCanvas/FailDialog/Panel/Reason");
}

INSTANTIATE_TEST_SUITE_P(Table, FailReason,
                         ::testing::Values(FailCase{"TimeRanOut", false, "Time ran out."},
                                           FailCase{"GaveUp", true, "You gave up."}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace trackbed::testing
