// The autopilot plays every station mission (the drive-and-park ones and those with loose material) and
// the track missions through the real scene files and the real vehicle physics, within each mission's time
// limit; a first completion pays and unlocks as it should; and missions are named "2-3" (mode 2) or "1-5"
// and "5" (mode 1).
#include "game/autopilot/Autopilot.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;

struct MissionCase {
    int mode;
    int level;
    const char* what;
    game::MissionChoice mission() const { return {mode, level}; }
    // Its index into the time limits: mode-1 level n is n - 1, mode-2 level n is n + 19.
    std::size_t index() const { return static_cast<std::size_t>(mode == 1 ? level - 1 : level + 19); }
    std::string name() const { return game::mission_name(mission()); }
};

void PrintTo(const MissionCase& c, std::ostream* os) {
    *os << "level " << c.name() << " (" << c.what << ")";
}

class AutopilotMission : public ::testing::TestWithParam<MissionCase> {};

TEST_P(AutopilotMission, CompletesWithinHalfTheTimeLimit) {
    const MissionCase c = GetParam();
    Sim sim;
    sim.use_content();
    const auto result = game::run_autopilot(sim.world(), c.mission());
    ASSERT_TRUE(result.has_value()) << "level " << c.name() << " has no autopilot plan";
    EXPECT_TRUE(result->completed) << result->message;
    EXPECT_TRUE(game::GamePlayScript::GameComplete);

    // The limit a player gets is at least twice what the autopilot needs.
    auto* controller = game::GamePlayScript::instance.get();
    ASSERT_NE(controller, nullptr);
    const float limit = controller->LevelTime.at(c.index());
    EXPECT_LE(result->game_seconds * 2, limit) << "autopilot took " << result->game_seconds << " s";
    std::cout << "[ autopilot ] level " << c.name() << ": " << result->game_seconds << " game seconds of "
              << limit << "\n";
}

// A player has keys (or the on-screen buttons), not analog pedals: driven with W, A, S, D and Space
// only, each mission is still done within half its limit.
TEST_P(AutopilotMission, CompletesWithTheKeysWithinHalfTheTimeLimit) {
    const MissionCase c = GetParam();
    Sim sim;
    sim.use_content();
    game::AutopilotOptions keys;
    keys.keys = true;
    const auto result = game::run_autopilot(sim.world(), c.mission(), keys);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->completed) << result->message;
    const float limit = game::GamePlayScript::instance->LevelTime.at(c.index());
    EXPECT_LE(result->game_seconds * 2, limit)
        << "with the keys the autopilot took " << result->game_seconds << " s";
    std::cout << "[ autopilot ] level " << c.name() << " with the keys: " << result->game_seconds
              << " game seconds of " << limit << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    DriveAndPark, AutopilotMission,
    ::testing::Values(MissionCase{1, 1, "truck to the quarry, then the crane"},
                      MissionCase{1, 6, "river sand to the station site"},
                      MissionCase{1, 9, "material from the yard to the station building"},
                      MissionCase{1, 12, "loaded transporter to the station site"},
                      MissionCase{1, 13, "truck to the river bank, then the crane"},
                      MissionCase{1, 18, "river sand to the platform end"}),
    [](const ::testing::TestParamInfo<MissionCase>& i) { return "Level" + std::to_string(i.param.level); });

// The track: each level's machine works the bed section until its counter completes the mission.
INSTANTIATE_TEST_SUITE_P(Track, AutopilotMission,
                         ::testing::Values(MissionCase{2, 1, "digger pushes the stones into the skip"},
                                           MissionCase{2, 2, "dump truck tips sand along the bed"},
                                           MissionCase{2, 3, "road roller presses the sand"},
                                           MissionCase{2, 4, "water truck wets the bed"},
                                           MissionCase{2, 5, "concrete machine pours concrete"},
                                           MissionCase{2, 6, "road roller smooths the concrete"},
                                           MissionCase{2, 7, "crane sets the track slabs"}),
                         [](const ::testing::TestParamInfo<MissionCase>& i) {
                             return "Mode2Level" + std::to_string(i.param.level);
                         });

INSTANTIATE_TEST_SUITE_P(
    LooseMaterial, AutopilotMission,
    ::testing::Values(MissionCase{1, 2, "crane tips its tray of stones onto the truck"},
                      MissionCase{1, 3, "truck backs up to the basket and tips the stones"},
                      MissionCase{1, 4, "digger scoops the sand pieces at the pit"},
                      MissionCase{1, 5, "crane loads river sand twice"},
                      MissionCase{1, 7, "digger spreads sand at the station"},
                      MissionCase{1, 8, "forklift moves three crates to their spots"},
                      MissionCase{1, 10, "forklift moves three crates at the station"},
                      MissionCase{1, 11, "forklift and digger onto the transporter"},
                      MissionCase{1, 14, "crane stones onto the second truck"},
                      MissionCase{1, 15, "truck tips the stones into the second basket"},
                      MissionCase{1, 16, "digger scoops the far side of the pit"},
                      MissionCase{1, 17, "crane loads the second truck with river sand"},
                      MissionCase{1, 19, "digger clears the mud pit"},
                      MissionCase{1, 20, "digger levels the last sand"}),
    [](const ::testing::TestParamInfo<MissionCase>& i) { return "Level" + std::to_string(i.param.level); });

TEST(Autopilot, FirstCompletionOfLevelOnePaysAndUnlocksLevelTwo) {
    Sim sim;
    sim.use_content();
    // A fresh store: no cash, and level 1 (the default) the highest unlocked.
    ASSERT_FALSE(sim.prefs().has(keys::T_Levels));
    ASSERT_FALSE(sim.prefs().has(keys::Cash));
    const auto result = game::run_autopilot(sim.world(), 1);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->completed) << result->message;
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, -1), 500);
    EXPECT_EQ(sim.prefs().get_int(keys::T_Levels, -1), 2);
}

// Regression: a run that clicked the objective's OK before the new scene's controller had started saw
// the previous mission's GameComplete and reported the second mission as failed at 0 seconds.
TEST(Autopilot, PlaysMissionsOneAfterAnotherInTheSameWorld) {
    Sim sim;
    sim.use_content();
    for (int level : {18, 6}) {
        const auto result = game::run_autopilot(sim.world(), level);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->completed) << "level " << level << ": " << result->message;
        EXPECT_GT(result->game_seconds, 10.0) << "level " << level;
    }
    EXPECT_EQ(sim.prefs().get_int(keys::Cash, -1), 1000);
}

// An autopilot that reported every mission as completed passed every other test: a mission that fails
// or never ends comes back not completed, with its reason, and pays and unlocks nothing.
TEST(Autopilot, AMissionThatFailsOrNeverEndsIsReportedNotCompleted) {
    struct Case {
        const char* what;
        std::function<void(engine::World&, double)> sabotage;  // run before each frame of the mission
        const char* reason;
    };
    const Case cases[] = {
        {"the countdown runs out",
         [](engine::World&, double t) {
             if (t > 2.0) game::GamePlayScript::currentTime = 0.0f;
         },
         "the mission failed"},
        {"the game freezes",
         [](engine::World& w, double t) {
             if (t > 2.0) w.time().time_scale = 0.0f;
         },
         "stayed frozen"},
    };
    for (const Case& c : cases) {
        Sim sim;
        sim.use_content();
        game::AutopilotOptions options;
        options.on_frame = c.sabotage;
        const auto result = game::run_autopilot(sim.world(), game::MissionChoice{1, 1}, options);
        ASSERT_TRUE(result.has_value()) << c.what;
        EXPECT_FALSE(result->completed) << c.what;
        EXPECT_NE(result->message.find(c.reason), std::string::npos) << c.what << ": " << result->message;
        EXPECT_EQ(sim.prefs().get_int(keys::Cash, 0), 0) << c.what;
        EXPECT_EQ(sim.prefs().get_int(keys::T_Levels, 1), 1) << c.what;
    }
}

TEST(Autopilot, LevelOutsideModeOneIsRefusedWithAReason) {
    Sim sim;
    sim.use_content();
    for (int level : {0, 21}) {
        const auto result = game::run_autopilot(sim.world(), level);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->completed);
        EXPECT_NE(result->message.find("1..20"), std::string::npos) << result->message;
    }
}

TEST(Autopilot, MissionsAreNamedByModeAndLevel) {
    struct Case {
        const char* text;
        std::optional<game::MissionChoice> mission;
    };
    const Case cases[] = {
        {"2-3", game::MissionChoice{2, 3}},
        {"1-5", game::MissionChoice{1, 5}},
        {"5", game::MissionChoice{1, 5}},
        {"2-7", game::MissionChoice{2, 7}},
        {"1-20", game::MissionChoice{1, 20}},
        {"20", game::MissionChoice{1, 20}},
        {"2-8", std::nullopt},
        {"2-0", std::nullopt},
        {"21", std::nullopt},
        {"0", std::nullopt},
        {"3-1", std::nullopt},
        {"-3", std::nullopt},
        {"2-", std::nullopt},
        {"", std::nullopt},
        {"2-3x", std::nullopt},
        {"+5", std::nullopt},
        {"1-5-2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(game::parse_mission(c.text), c.mission) << "'" << c.text << "'";
    const auto all = game::all_missions();
    ASSERT_EQ(all.size(), 27u);
    EXPECT_EQ(game::mission_name(all.front()), "1-1");
    EXPECT_EQ(game::mission_name(all[20]), "2-1");
    EXPECT_EQ(game::mission_name(all.back()), "2-7");
}

}  // namespace
}  // namespace trackbed::testing
