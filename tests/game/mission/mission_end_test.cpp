// How a mission ends: the complete and fail sequences with their timed steps, the reward and the advance
// rule, the one-outcome guard, deliveries on the controller's bar, and the exits (Next, Skip, Restart,
// Home) through the real GamePlay scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/MinuteSeconds.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/ads/rewarded_video.hpp"
#include "tests/support/mission_harness.hpp"
#include "tests/support/stand_in_opener.hpp"

namespace trackbed::testing {
namespace {

using game::GamePlayScript;
namespace keys = game::ProgressKeys;
namespace gp = gameplay;

// Every key a mission may touch, as read now.
std::map<std::string, int> career_keys(MissionSim& sim) {
    // A key that was never written reads as -999, so comparing two of these snapshots also shows a
    // key that was created in between, not only one whose value changed.
    std::map<std::string, int> out;
    for (std::string_view k : {keys::Cash, keys::TrainCurrentMode, keys::C_Level, keys::T_Levels,
                               keys::TrainCurrentLevel, keys::TrainLockedLevel, keys::BackFromGamePlay})
        out[std::string(k)] = sim.prefs().get_int(k, -999);
    return out;
}

// A vehicle sound object in the running mission's content, as the vehicles carry them.
engine::GameObject& add_vehicle_sound(MissionSim& sim) {
    // The fixed part of the path is 17 characters and an int prints at most 11, so with the
    // terminator 29 bytes are the most this needs.
    char child[32];
    // The object's number is one more than CurrentLevel() and padded to two digits: 0 gives
    // Mission01, 11 gives Mission12. The mission has to be started before this helper is called,
    // because the sound is created below that mission's own object.
    std::snprintf(child, sizeof child, "/Missions/Mission%02d", sim.controller().CurrentLevel() + 1);
    engine::GameObject* o = sim.world().create_object("EngineSound", &sim.object(child));
    o->set_tag("mysounds");
    return *o;
}

// ---- complete --------------------------------------------------------------------------------------

TEST(MissionComplete, PaysSilencesAndShowsTheDialogThreeSecondsLater) {
    MissionSim sim;
    // A balance other than zero keeps the two amounts in the dialog apart: the reward must read
    // 500 and the total 100 + 500 = 600.
    sim.prefs().set_int(keys::Cash, 100);
    sim.start_mission(1, 1);
    engine::GameObject& sound = add_vehicle_sound(sim);
    sim.seconds(231);  // 9 s left: the one-digit seconds of the result dialog
    ASSERT_FALSE(GamePlayScript::GameComplete);

    // Everything checked from here to the hidden dialog must hold as soon as the call returns,
    // since no frame runs in between: payment, texts, silence and banner are immediate, and only
    // the dialog is timed.
    sim.controller().ShowGameComplete();
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(sim.logged("Show Game Complete fun Call "));
    EXPECT_FALSE(sound.active_self());
    EXPECT_FALSE(sim.shown(gp::kControls));
    EXPECT_TRUE(sim.shown(gp::kCompleteBanner));
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 600);
    EXPECT_EQ(sim.text(gp::kCompleteReward), "500");
    EXPECT_EQ(sim.text(gp::kCompleteTime), "0 : 09");
    EXPECT_EQ(sim.text(gp::kCompleteTotal), "600");
    EXPECT_FALSE(sim.shown(gp::kComplete));

    // The countdown has stopped: the dialog's time stays the time at completion.
    const float left = GamePlayScript::currentTime;
    // The two waits bracket the dialog's 3 s: 2.95 s is just short of it, and the further 0.1 s
    // makes 3.05 s.
    sim.seconds(2.95);
    EXPECT_FALSE(sim.shown(gp::kComplete)) << "1 s to ShowAdGameComplete, then 2 s to the dialog";
    EXPECT_TRUE(sim.shown(gp::kCompleteBanner));
    sim.seconds(0.1);
    EXPECT_TRUE(sim.shown(gp::kComplete));
    EXPECT_FALSE(sim.shown(gp::kCompleteBanner));
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, left);
}

TEST(MissionComplete, ARewardOnABalanceNearTheLimitStopsThere) {
    // Regression: "Cash" edited to near the 32-bit limit wrapped to a negative balance.
    MissionSim sim;
    // Paying 500 on this balance would give 2147484100, which is 453 more than a 32-bit int holds.
    // The sum has to stop at 2147483647, and the dialog must show that stored balance.
    sim.prefs().set_int(keys::Cash, 2147483600);
    sim.start_mission(1, 2);
    sim.controller().ShowGameComplete();
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 2147483647);
    EXPECT_EQ(sim.text(gp::kCompleteTotal), "2147483647");
}

TEST(MissionComplete, TheRateRequestOpensFromTheCompleteDialog) {
    MissionSim sim;
    sim.start_mission(1, 1);
    sim.controller().ShowGameComplete();
    // The dialog is due 3 s after the ending. The tests use 3.05 s wherever they need it open,
    // because its buttons are clicked next.
    sim.seconds(3.05);
    EXPECT_FALSE(sim.shown(gp::kRate));
    sim.click(std::string(gp::kComplete) + "/Panel/RateUsButton");
    EXPECT_TRUE(sim.shown(gp::kRate));
    // Later only closes the request. AlreadyRated stays unset, in contrast to RateButton further
    // down, which sets it to 1.
    sim.click(std::string(gp::kRate) + "/Panel/LaterButton");
    EXPECT_FALSE(sim.shown(gp::kRate));
    EXPECT_EQ(sim.prefs().get_int(keys::AlreadyRated, 0), 0);

    // The store link goes to the desktop's opener.
    StandInOpener opener;
    // The complete dialog stayed open behind the request, so the same button can open it a second
    // time.
    sim.click(std::string(gp::kComplete) + "/Panel/RateUsButton");
    sim.click(std::string(gp::kRate) + "/Panel/RateButton");
    const std::string address = opener.opened(sim.world());
    EXPECT_FALSE(sim.shown(gp::kRate));
    EXPECT_EQ(sim.prefs().get_int(keys::AlreadyRated, 0), 1);
    EXPECT_EQ(address, "market://details?id=com.example.trackbed");
}

TEST(MissionComplete, TheTimedStepsWaitWhileTheGameIsPaused) {
    MissionSim sim;
    sim.start_mission(1, 1);
    sim.controller().ShowGameComplete();
    // The pause begins before any game time has passed since completion, so the whole 3 s are
    // still due once the scale is back at 1. Frames go on running meanwhile, which shows that the
    // steps count game time and not frames.
    sim.world().time().time_scale = 0.0f;
    sim.frames(600);
    EXPECT_FALSE(sim.shown(gp::kComplete));
    sim.world().time().time_scale = 1.0f;
    sim.seconds(3.05);
    EXPECT_TRUE(sim.shown(gp::kComplete));
}

// The career advance rule as a player meets it: completing a mission (which also pays) or skipping it
// from the fail dialog for a watched video (which pays nothing), in both modes.
enum class Via { Complete, Skip };

// In the table unlocked_after is unlocked + 1 only where level equals unlocked and is not the
// mode's last level, which is 20 in mode 1 and 7 in mode 2. So level 5 with 5 unlocked gives 6,
// level 3 with 6 unlocked stays at 6, and level 20 with 20 unlocked stays at 20.
struct AdvanceCase {
    const char* name;
    Via via;
    int mode, level, unlocked;
    int unlocked_after;
};

class CareerAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(CareerAdvance, UnlocksOnlyAfterTheHighestUnlockedLevel) {
    const AdvanceCase c = GetParam();
    MissionSim sim;
    // Each mode keeps its progress under two keys of its own: T_Levels and C_Level for mode 1,
    // TrainLockedLevel and TrainCurrentLevel for mode 2. The case's mode picks the key that may
    // advance, and the other mode's pair is watched for stray writes.
    const auto unlocked_key = c.mode == 1 ? keys::T_Levels : keys::TrainLockedLevel;
    const auto other_unlocked = c.mode == 1 ? keys::TrainLockedLevel : keys::T_Levels;
    const auto other_played = c.mode == 1 ? keys::TrainCurrentLevel : keys::C_Level;
    std::optional<RewardedVideo> video;
    // Only a skip needs a video, so completions run without one. Being declared after sim, the
    // video is also destroyed before the sim it was built on.
    if (c.via == Via::Skip) video.emplace(sim);
    sim.prefs().set_int(unlocked_key, c.unlocked);
    sim.prefs().set_int(other_unlocked, 3);
    sim.prefs().set_int(other_played, 3);
    sim.start_mission(c.mode, c.level);
    // Dropping what was logged during the start makes sure that the line checked below comes from
    // the ending itself.
    engine::Log::clear();
    if (c.via == Via::Complete) {
        sim.controller().ShowGameComplete();
    } else {
        sim.controller().ShowTimeUpGameOver();
        // SkipButton belongs to the fail dialog, so the mission has to fail and the dialog has to
        // open before a skip is possible.
        sim.seconds(3.05);
        // The order matters: the video is made ready, the button asks for it, and the level counts
        // as skipped after it has been watched to the end.
        video->ready();
        sim.click(std::string(gp::kFail) + "/Panel/SkipButton");
        video->watch_to_end();
    }
    // The logged numbers are those before the advance, and no space parts the first from the C:
    // level 3 with 6 unlocked logs "T : 6C : 3".
    EXPECT_TRUE(sim.logged("T : " + std::to_string(c.unlocked) + "C : " + std::to_string(c.level)));
    EXPECT_EQ(sim.prefs().get_int(unlocked_key, -1), c.unlocked_after);
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), c.via == Via::Complete ? 500 : 0);
    EXPECT_EQ(sim.prefs().get_int(other_unlocked, -1), 3) << "the other mode's progress is untouched";
    // In mode 2 other_played is C_Level, which a skip does write, so those cases are left out
    // here. The SkipMode2 and SkipLastMode2 cases of Leaving check the value it gets.
    if (c.mode == 1 || c.via == Via::Complete) {
        EXPECT_EQ(sim.prefs().get_int(other_played, -1), 3) << "a mode-2 skip alone writes \"C_Level\"";
    }
}

// The case name becomes part of the test's name, so a new row needs a unique one made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Table, CareerAdvance,
                         ::testing::Values(AdvanceCase{"CompleteMode1Highest", Via::Complete, 1, 5, 5, 6},
                                           AdvanceCase{"CompleteMode1Replay", Via::Complete, 1, 3, 6, 6},
                                           AdvanceCase{"CompleteMode1First", Via::Complete, 1, 1, 1, 2},
                                           AdvanceCase{"CompleteMode1BeforeLast", Via::Complete, 1, 19, 19,
                                                       20},
                                           AdvanceCase{"CompleteMode1Last", Via::Complete, 1, 20, 20, 20},
                                           AdvanceCase{"CompleteMode2Highest", Via::Complete, 2, 3, 3, 4},
                                           AdvanceCase{"CompleteMode2Replay", Via::Complete, 2, 1, 4, 4},
                                           AdvanceCase{"CompleteMode2BeforeLast", Via::Complete, 2, 6, 6, 7},
                                           AdvanceCase{"CompleteMode2Last", Via::Complete, 2, 7, 7, 7},
                                           AdvanceCase{"SkipMode1Highest", Via::Skip, 1, 7, 7, 8},
                                           AdvanceCase{"SkipMode1Replay", Via::Skip, 1, 7, 9, 9},
                                           AdvanceCase{"SkipMode1Last", Via::Skip, 1, 20, 20, 20},
                                           AdvanceCase{"SkipMode2Highest", Via::Skip, 2, 2, 2, 3},
                                           AdvanceCase{"SkipMode2Replay", Via::Skip, 2, 2, 5, 5},
                                           AdvanceCase{"SkipMode2Last", Via::Skip, 2, 7, 7, 7}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(MissionComplete, TenDeliveriesCompleteOnceWithTheBarFull) {
    MissionSim sim;
    sim.start_mission(1, 4);
    // The deliveries come back to back with no game time between them, so the bar has no chance to
    // finish one step before the next begins. The ninth must not end the mission yet.
    for (int i = 0; i < 9; ++i) sim.controller().SandFun();
    EXPECT_FALSE(GamePlayScript::GameComplete);
    sim.controller().SandFun();
    EXPECT_TRUE(sim.logged("Game Complete"));
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 500);
    sim.seconds(1.1);
    // The comparison is exact on purpose: adding 0.1f ten times in float gives slightly more than
    // 1, so a bar that merely summed its steps would not pass.
    EXPECT_EQ(sim.fill(gp::kTaskBar), 1.0f) << "the last tween ends on exactly 1";

    // An eleventh delivery must neither pay a second 500 nor push the bar past 1.
    sim.controller().SandFun();  // a late piece
    sim.seconds(1.1);
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 500);
    EXPECT_EQ(sim.fill(gp::kTaskBar), 1.0f);
}

TEST(MissionComplete, SpacedDeliveriesFillTheBarATenthAtATime) {
    MissionSim sim;
    sim.start_mission(1, 4);
    for (int i = 1; i <= 3; ++i) {
        sim.controller().SandFun();
        // Each wait outlasts the bar's movement, so the fill is read at rest. A small tolerance is
        // needed because 0.1 has no exact float value.
        sim.seconds(1.1);
        EXPECT_NEAR(sim.fill(gp::kTaskBar), 0.1f * static_cast<float>(i), 1e-5f);
    }
}

TEST(MissionComplete, MessagesShowForTwoGameSeconds) {
    MissionSim sim;
    sim.start_mission(1, 5);
    sim.controller().ShowText("Fill Again...");
    EXPECT_EQ(sim.text(gp::kMessage), "Fill Again...");
    // The waits add up to 1.9 s and then 2.1 s, one on each side of the two seconds.
    sim.seconds(1.9);
    EXPECT_EQ(sim.text(gp::kMessage), "Fill Again...");
    sim.seconds(0.2);
    EXPECT_EQ(sim.text(gp::kMessage), "");
}

// ---- fail ------------------------------------------------------------------------------------------

TEST(MissionFailed, TimeOutShowsTheBannerThenTheDialogAndWritesNothing) {
    MissionSim sim;
    // With 50 in the balance, a payment as well as a reset to zero would show in the snapshot.
    sim.prefs().set_int(keys::Cash, 50);
    sim.start_mission(1, 6);  // 180 s
    engine::GameObject& sound = add_vehicle_sound(sim);
    // Taken after the start, so that keys written while starting the mission do not count as
    // written by the failure.
    const auto before = career_keys(sim);

    sim.seconds(179.9);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    sim.seconds(0.2);  // the clock reaches 0 and the next frame fails the mission
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(sim.shown(gp::kFailedBanner));
    EXPECT_FALSE(sim.shown(gp::kControls));
    EXPECT_FALSE(sound.active_self());
    EXPECT_EQ(sim.text(gp::kTime), "0 : 00");

    // The failure came one frame after 180 s, so the dialog is due just after 183 s. The waits so
    // far add up to 179.9 + 0.2 + 2.9 = 183.0 s, and the next one passes that point.
    sim.seconds(2.9);
    EXPECT_FALSE(sim.shown(gp::kFail));
    sim.seconds(0.15);
    EXPECT_TRUE(sim.shown(gp::kFail));
    EXPECT_FALSE(sim.shown(gp::kFailedBanner));
    EXPECT_EQ(career_keys(sim), before);
}

TEST(MissionFailed, StopsTheMenuMusicAndRunsWithoutIt) {
    // The clip is registered once, ahead of both passes, and the source below refers to it by this
    // name.
    engine::audio::clips().add({"menu_theme", engine::audio::Waveform::Sine, {{440, 440, 30}}});
    // The second pass has no MAINMEUSOUND object at all, and the failure must still run through to
    // its dialog.
    for (bool with_music : {true, false}) {
        MissionSim sim;
        sim.start_mission(1, 6);
        engine::audio::AudioSource* music = nullptr;
        if (with_music) {
            engine::GameObject* o = sim.world().create_object("MAINMEUSOUND");
            music = o->add_component<engine::audio::AudioSource>();
            music->clip = {"menu_theme"};
            music->play();
            // Without this check a source that never started would satisfy the later test for
            // silence.
            ASSERT_TRUE(music->is_playing());
        }
        sim.controller().ShowTimeUpGameOver();
        EXPECT_TRUE(sim.shown(gp::kFailedBanner)) << "with music " << with_music;
        if (music) {
            EXPECT_FALSE(music->is_playing());
        }
        sim.seconds(3.05);
        EXPECT_TRUE(sim.shown(gp::kFail));
    }
}

// ---- the timed steps of both endings ----------------------------------------------------------------

struct SequenceCase {
    const char* name;
    // True ends the mission through ShowGameComplete, false through ShowTimeUpGameOver.
    bool complete;
    const char* banner;
    const char* dialog;
    const char* first;   // the timed call due 1 s after the end
    const char* second;  // the one it makes, due 2 s later
};

class EndSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(EndSequence, BannerThenAfterOneSecondTheAdStepThenAfterTwoMoreTheDialog) {
    const SequenceCase c = GetParam();
    MissionSim sim;
    sim.start_mission(1, 2);
    sim.seconds(5);
    if (c.complete)
        sim.controller().ShowGameComplete();
    else
        sim.controller().ShowTimeUpGameOver();
    // From here on gp as a variable is the controller and hides the namespace alias of the same
    // name. The object names used below come from the case instead.
    GamePlayScript& gp = sim.controller();
    EXPECT_TRUE(sim.shown(c.banner));
    // Only one timed call is pending at any point checked here: the second is scheduled when the
    // first one runs, not at the ending, so the 3 s are a chain of 1 s and 2 s.
    sim.seconds(0.95);
    EXPECT_TRUE(gp.is_invoking(c.first));
    EXPECT_FALSE(gp.is_invoking(c.second));
    sim.seconds(0.1);
    EXPECT_FALSE(gp.is_invoking(c.first));
    EXPECT_TRUE(gp.is_invoking(c.second));
    // A pause between the two steps holds the second one.
    sim.world().time().time_scale = 0.0f;
    sim.frames(300);
    sim.world().time().time_scale = 1.0f;
    // Without the pause, the game time so far is 0.95 + 0.1 + 1.85 = 2.9 s, still short of the
    // dialog. The next 0.1 s brings it to 3 s.
    sim.seconds(1.85);
    EXPECT_TRUE(sim.shown(c.banner));
    EXPECT_FALSE(sim.shown(c.dialog));
    sim.seconds(0.1);
    EXPECT_FALSE(sim.shown(c.banner));
    EXPECT_TRUE(sim.shown(c.dialog));
    // Asked without a name, this covers every timed call: the chain must end with the dialog and
    // leave nothing pending.
    EXPECT_FALSE(gp.is_invoking());
}

INSTANTIATE_TEST_SUITE_P(Table, EndSequence,
                         ::testing::Values(SequenceCase{"Complete", true, gp::kCompleteBanner, gp::kComplete,
                                                        "ShowAdGameComplete", "GameCompleteFun"},
                                           SequenceCase{"Failed", false, gp::kFailedBanner, gp::kFail,
                                                        "ShowAdGameOver", "GameOverFun"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- one outcome ------------------------------------------------------------------------------------

TEST(OneOutcome, ALateCompletionAfterTheTimeRanOutPaysNothingAndUnlocksNothing) {
    // Regression: a crane or truck parked with its bar full after the clock ran out completed the failed
    // mission: 500 cash and the next level.
    MissionSim sim;
    // Level 6 is also the highest unlocked one, so a completion that got through would raise
    // T_Levels to 7 and show up in the snapshot.
    sim.prefs().set_int(keys::T_Levels, 6);
    sim.start_mission(1, 6);
    sim.seconds(181);
    ASSERT_TRUE(sim.shown(gp::kFailedBanner));
    const auto before = career_keys(sim);

    // At this moment the fail dialog is still pending. The refused call must change no key and
    // must also leave that timed step in place, which the wait below confirms.
    sim.controller().ShowGameComplete();
    EXPECT_EQ(career_keys(sim), before);
    EXPECT_FALSE(sim.shown(gp::kCompleteBanner));
    EXPECT_TRUE(engine::Log::contains("Show Game Complete refused: the mission has already failed"));
    sim.seconds(3.1);
    EXPECT_TRUE(sim.shown(gp::kFail));
    EXPECT_FALSE(sim.shown(gp::kComplete));
}

TEST(OneOutcome, ASecondCompletionDoesNotPayAgain) {
    MissionSim sim;
    // After the first completion 3 levels are unlocked, and replaying level 2 would not raise that
    // any more. So it is the cash, 500 and not 1000, that reveals a second payout.
    sim.prefs().set_int(keys::T_Levels, 2);
    sim.start_mission(1, 2);
    sim.controller().ShowGameComplete();
    sim.controller().ShowGameComplete();
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 500);
    EXPECT_EQ(sim.prefs().get_int(keys::T_Levels, 0), 3);
}

TEST(OneOutcome, AFailureAfterCompletionDoesNotShowTheFailDialog) {
    MissionSim sim;
    sim.start_mission(1, 2);
    sim.controller().ShowGameComplete();
    // The reverse order of the first test in this group: whichever outcome comes first stands, and
    // its own timed steps carry on to its dialog.
    sim.controller().ShowTimeUpGameOver();
    sim.seconds(3.1);
    EXPECT_TRUE(sim.shown(gp::kComplete));
    EXPECT_FALSE(sim.shown(gp::kFail));
    EXPECT_FALSE(sim.shown(gp::kFailedBanner));
}

// ---- leaving ---------------------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    int mode, level;
    const char* dialog;  // where the button is
    const char* button;
    const char* scene;  // loaded one second later
    // Mode 1 stores its level number as it is, mode 2 stores it plus 20, so level 3 of mode 2 is
    // expected as 23.
    int c_level;        // "C_Level" afterwards; -1: not written
};

class Leaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(Leaving, WaitsOneSecondLoadsTheSceneAndMarksTheWayBack) {
    const LeaveCase c = GetParam();
    // One side has to be a std::string, here and in the comparisons below. Two const char pointers
    // would be compared by address, not by their text.
    const bool skip = c.button == std::string("SkipButton");  // skipping takes a video
    MissionSim sim;
    std::optional<RewardedVideo> video;
    if (skip) video.emplace(sim);
    // No row of the table expects 42, so a write by the button cannot be mistaken for the old
    // value.
    sim.prefs().set_int(keys::C_Level, 42);  // what a mode-2 mission finds there
    sim.start_mission(c.mode, c.level);
    if (c.dialog == std::string(gp::kComplete))
        sim.controller().ShowGameComplete();
    else
        sim.controller().ShowTimeUpGameOver();
    sim.seconds(3.05);
    ASSERT_TRUE(sim.shown(c.dialog));

    // Read again after the start, because starting a mission may change the key. Rows with -1
    // require that the button leaves this value alone.
    const int c_level_before = sim.prefs().get_int(keys::C_Level, -1);
    if (video) video->ready();
    sim.click(std::string(c.dialog) + "/Panel/" + c.button);
    if (video) video->watch_to_end();
    // C_Level is written at once, before the one-second wait, while BackFromGamePlay and the scene
    // change only when the wait is over.
    EXPECT_EQ(sim.prefs().get_int(keys::C_Level, -1), c.c_level < 0 ? c_level_before : c.c_level);
    sim.seconds(0.95);
    EXPECT_EQ(sim.world().active_scene(), "GamePlay");
    EXPECT_EQ(sim.prefs().get_int(keys::BackFromGamePlay, 0), 0);
    sim.seconds(0.1);
    EXPECT_EQ(sim.world().active_scene(), c.scene);
    EXPECT_EQ(sim.prefs().get_int(keys::BackFromGamePlay, 0), 1);
    // A restarted mission freezes again behind its objective; the other scenes run.
    EXPECT_EQ(sim.time_scale(), c.scene == std::string("GamePlay") ? 0.0f : 1.0f);
}

// Skipping level 7 of mode 2 is the only skip here that leads to MainMenu. Skipping the last level
// of mode 1, or pressing Next after level 7 of mode 2, still leads to LevelSelection.
INSTANTIATE_TEST_SUITE_P(
    Table, Leaving,
    ::testing::Values(LeaveCase{"NextMode1", 1, 5, gp::kComplete, "NextButton", "LevelSelection", 5},
                      LeaveCase{"NextLastMode1", 1, 20, gp::kComplete, "NextButton", "LevelSelection", 20},
                      LeaveCase{"NextMode2", 2, 3, gp::kComplete, "NextButton", "LevelSelection", 23},
                      LeaveCase{"NextLastMode2", 2, 7, gp::kComplete, "NextButton", "LevelSelection", 27},
                      LeaveCase{"SkipMode1", 1, 20, gp::kFail, "SkipButton", "LevelSelection", 20},
                      LeaveCase{"SkipMode2", 2, 6, gp::kFail, "SkipButton", "LevelSelection", 26},
                      LeaveCase{"SkipLastMode2", 2, 7, gp::kFail, "SkipButton", "MainMenu", 27},
                      LeaveCase{"RestartAfterComplete", 1, 2, gp::kComplete, "RestartButton", "GamePlay", -1},
                      LeaveCase{"RestartAfterFail", 2, 2, gp::kFail, "RestartButton", "GamePlay", -1},
                      LeaveCase{"HomeAfterComplete", 1, 2, gp::kComplete, "HomeButton", "MainMenu", -1},
                      LeaveCase{"HomeAfterFail", 2, 2, gp::kFail, "HomeButton", "MainMenu", -1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Leaving, ASecondTapDuringTheWaitIsIgnored) {
    MissionSim sim;
    sim.start_mission(1, 3);
    sim.controller().ShowGameComplete();
    sim.seconds(3.05);
    sim.controller().RestartClicked();
    sim.seconds(0.5);
    sim.controller().HomeClicked();
    EXPECT_TRUE(sim.logged("HomeClicked: already leaving the mission"));
    // With the 0.5 s before, 1.1 s have passed since the first tap, so its scene load is done.
    sim.seconds(0.6);
    EXPECT_EQ(sim.world().active_scene(), "GamePlay");
    // The restarted mission waits for its objective again.
    sim.frames(1);
    // The active scene is called GamePlay before and after a restart, so the reload is recognised
    // by the objective being back and the time standing still.
    EXPECT_TRUE(sim.shown(gp::kObjective));
    EXPECT_EQ(sim.time_scale(), 0.0f);
}

TEST(Leaving, NextWhileFrozenNeverLeaves) {
    // Next and Skip keep the time scale: pressed while it is 0 their wait never ends, which is why the
    // scene offers them only in dialogs shown while the game runs.
    MissionSim sim;
    sim.start_mission(1, 3);
    sim.world().time().time_scale = 0.0f;
    // The method is called directly, since no dialog with a Next button is open in a mission that
    // has not ended.
    sim.controller().NextClicked();
    sim.frames(600);
    // This key turns to 1 when the wait ends, so a 0 after 600 frames means the wait is still
    // going on.
    EXPECT_EQ(sim.prefs().get_int(keys::BackFromGamePlay, 0), 0);
    EXPECT_EQ(sim.world().active_scene(), "GamePlay");
}

}  // namespace
}  // namespace trackbed::testing
