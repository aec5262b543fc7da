// The autopilot plays every station mission (the drive-and-park ones and those with loose material) through the real scene files and the real vehicle
// physics, within each mission's time limit; and a first completion pays and unlocks as it should.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;

struct MissionCase {
    int level;
    const char* what;
};

void PrintTo(const MissionCase& c, std::ostream* os) { *os << "level " << c.level << " (" << c.what << ")"; }

class AutopilotMission : public ::testing::TestWithParam<MissionCase> {};

TEST_P(AutopilotMission, CompletesWithinHalfTheTimeLimit) {
    const MissionCase c = GetParam();
    Sim sim;
    sim.use_content();
    const auto result = game::run_autopilot(sim.world(), c.level);
    ASSERT_TRUE(result.has_value()) << "level " << c.level << " has no autopilot plan";
    EXPECT_TRUE(result->completed) << result->message;
    EXPECT_TRUE(game::GamePlayScript::GameComplete);

    // The limit a player gets is at least twice what the autopilot needs.
    auto* controller = game::GamePlayScript::instance.get();
    ASSERT_NE(controller, nullptr);
    const float limit = controller->LevelTime.at(static_cast<std::size_t>(c.level - 1));
    EXPECT_LE(result->game_seconds * 2, limit) << "autopilot took " << result->game_seconds << " s";
    std::cout << "[ autopilot ] level " << c.level << ": " << result->game_seconds << " game seconds of "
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
    const auto result = game::run_autopilot(sim.world(), c.level, keys);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->completed) << result->message;
    const float limit = game::GamePlayScript::instance->LevelTime.at(static_cast<std::size_t>(c.level - 1));
    EXPECT_LE(result->game_seconds * 2, limit) << "with the keys the autopilot took " << result->game_seconds << " s";
    std::cout << "[ autopilot ] level " << c.level << " with the keys: " << result->game_seconds << " game seconds of "
              << limit << "\n";
}

INSTANTIATE_TEST_SUITE_P(DriveAndPark, AutopilotMission,
                         ::testing::Values(MissionCase{1, "truck to the quarry, then the crane"},
                                           MissionCase{6, "river sand to the station site"},
                                           MissionCase{12, "loaded transporter to the station site"},
                                           MissionCase{13, "truck to the river bank, then the crane"},
                                           MissionCase{18, "river sand to the platform end"}),
                         [](const ::testing::TestParamInfo<MissionCase>& i) {
                             return "Level" + std::to_string(i.param.level);
                         });

INSTANTIATE_TEST_SUITE_P(LooseMaterial, AutopilotMission,
                         ::testing::Values(MissionCase{2, "crane tips its tray of stones onto the truck"},
                                           MissionCase{3, "truck backs up to the basket and tips the stones"},
                                           MissionCase{4, "digger scoops the sand pieces at the pit"},
                                           MissionCase{5, "crane loads river sand twice"},
                                           MissionCase{7, "digger spreads sand at the station"},
                                           MissionCase{8, "forklift moves three crates to their spots"},
                                           MissionCase{9, "works train to its stop"},
                                           MissionCase{10, "forklift moves three crates at the station"},
                                           MissionCase{11, "forklift and digger onto the transporter"},
                                           MissionCase{14, "crane stones onto the second truck"},
                                           MissionCase{15, "truck tips the stones into the second basket"},
                                           MissionCase{16, "digger scoops the far side of the pit"},
                                           MissionCase{17, "crane loads the second truck with river sand"},
                                           MissionCase{19, "digger clears the mud pit"},
                                           MissionCase{20, "digger levels the last sand"}),
                         [](const ::testing::TestParamInfo<MissionCase>& i) {
                             return "Level" + std::to_string(i.param.level);
                         });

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

}  // namespace
}  // namespace trackbed::testing
