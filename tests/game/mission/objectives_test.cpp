// The mission content and objective chosen from the store, for every level of both modes, and what a
// damaged store (a mode or level outside its range) gets instead, through the real GamePlay scene.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene_io/content.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/LevelsHandlerScript.hpp"
#include "game/mission/ObjectivePanelScript.hpp"
#include "game/mission/ObjectiveTexts.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using game::GamePlayScript;
using game::ObjectivePanelScript;
namespace keys = game::ProgressKeys;
namespace gp = gameplay;

// The one mission child switched on, or -1 when none or several are.
int active_mission_child(MissionSim& sim) {
    // Looks at each child's own switch, so the answer does not depend on whether the root above it
    // is on.
    engine::GameObject& root = sim.object(gp::kMissions);
    int found = -1;
    for (std::size_t i = 0; i < root.child_count(); ++i)
        if (root.child(i)->active_self()) {
            // A second switched-on child gives up at once, so two missions running together fail a
            // comparison with the expected index just as no mission would.
            if (found >= 0) return -1;
            found = static_cast<int>(i);
        }
    return found;
}

// The objective texts the game ships with.
const game::ObjectiveTexts& shipped() {
    // Loaded on the first call and shared by every later test in the process. The level tests
    // compare against this file, so a reworded text breaks only the tests that spell it out.
    static const game::ObjectiveTexts texts = game::ObjectiveTexts::load(TRACKBED_CONTENT_DIR);
    return texts;
}

// Only the Error level counts, so warnings and plain lines such as "Object Level : 3" do not fail
// a test that expects a clean start.
bool has_error_lines() {
    for (const auto& line : engine::Log::lines())
        if (line.level == engine::LogLevel::Error) return true;
    return false;
}

TEST(MissionScene, ValidatesAndHoldsTwentySevenNamedMissionChildren) {
    MissionSim sim;
    EXPECT_NO_THROW(sim.validate_gameplay());
    sim.load_mission(1, 1);
    engine::GameObject& root = sim.object(gp::kMissions);
    // Stops the test on a wrong count, because the loop below indexes the children without
    // checking again.
    ASSERT_EQ(root.child_count(), 27u);
    for (int i = 0; i < 27; ++i) {
        const std::string number = std::to_string(i + 1);
        // Numbers start at 1 and are padded to two digits: child 0 is "Mission01", child 8
        // "Mission09" and child 9 "Mission10".
        EXPECT_EQ(root.child(static_cast<std::size_t>(i))->name(),
                  "Mission" + std::string(i < 9 ? "0" : "") + number);
    }
}

// ---- entries for every level ------------------------------------------------------------------------

struct LevelCase {
    int mode, level;
    // Zero-based place under the missions root, with mode 2 following mode 1's twenty: mode 1
    // level 5 is child 4, mode 2 level 1 is child 20.
    int child;  // mission index
    int entry;  // objective entry
};

class ObjectiveForLevel : public ::testing::TestWithParam<LevelCase> {};

// Checks in two stages: the mission child, map and radar right after the load, then the texts once
// a frame has run.
TEST_P(ObjectiveForLevel, SwitchesOnItsMissionAndShowsItsEntry) {
    const LevelCase c = GetParam();
    MissionSim sim;
    sim.load_mission(c.mode, c.level);
    // The content is chosen as the scene wakes, before anything in it starts.
    EXPECT_EQ(active_mission_child(sim), c.child);
    // The map and the radar belong to mode 1 only; mode 2 must have both hidden before the first
    // frame.
    EXPECT_EQ(sim.shown(gp::kMap), c.mode == 1);
    EXPECT_EQ(sim.shown(gp::kRadar), c.mode == 1);
    // The dialog gets its text when the scene starts, which takes this frame.
    sim.frames(1);

    const std::string entry(shipped().entry(c.entry));
    EXPECT_TRUE(sim.shown(gp::kObjective));
    EXPECT_EQ(sim.text(gp::kObjectiveText), entry);
    EXPECT_EQ(sim.text(gp::kHelpText), entry);
    if (c.mode == 1) {
        EXPECT_TRUE(sim.logged("Object Level : " + std::to_string(c.level)));
    }
    EXPECT_FALSE(has_error_lines());
}

std::vector<LevelCase> every_level() {
    // Indexed by the level itself, so slot 0 is padding. Entries 1 and 14 are skipped as second
    // steps, which shifts the later levels: level 2 starts at entry 2, level 14 at entry 15, and
    // levels 19 and 20 share entry 20.
    const int mode1_entries[21] = {-1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 20};
    std::vector<LevelCase> out;
    for (int level = 1; level <= 20; ++level) out.push_back({1, level, level - 1, mode1_entries[level]});
    // Mode 2 needs no table: level 1 gives child 20 and entry 22, level 7 gives child 26 and entry
    // 28.
    for (int level = 1; level <= 7; ++level) out.push_back({2, level, level + 19, level + 21});
    return out;
}

// Mode and level together make each test name unique, for example "Mode2Level4"; GoogleTest
// rejects duplicate names within a suite.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ObjectiveForLevel, ::testing::ValuesIn(every_level()),
                         [](const auto& param_info) {
                             return "Mode" + std::to_string(param_info.param.mode) + "Level" +
                                    std::to_string(param_info.param.level);
                         });

// Literal strings, unlike the level tests, which read both sides from the content. The space at
// the end of entry 0, its absence in entry 13 and the spelling in entry 9 all count.
TEST(ObjectiveTable, KeepsTheGamesTextsToTheLetter) {
    EXPECT_EQ(shipped().entry(0), "1. Drive truck towards the position ");
    EXPECT_EQ(shipped().entry(13), "1. Drive truck towards the position");
    EXPECT_EQ(shipped().entry(9), "Drive the truck and transport construcion material to construction side");
    EXPECT_EQ(shipped().entry(26), "Drive concrete maker ,Unload the concrete on construction track.");
    EXPECT_EQ(shipped().entry(28), "Place track parts on construction track.");
    // Numbers past the end or below zero give an empty text instead of failing.
    EXPECT_EQ(shipped().entry(30), "");
    EXPECT_EQ(shipped().entry(-1), "");
    // Entries 14, 21 and 29 belong to second steps and are never where a mission starts.
    std::set<int> shown;
    for (const LevelCase& c : every_level()) shown.insert(c.entry);
    // Entry 1 is in the list too: it is the second step of mode 1's first level, which the next
    // test opens by hand.
    for (int never : {1, 14, 21, 29}) EXPECT_EQ(shown.count(never), 0u) << never;
}

TEST(ObjectiveDialog, ReopensWithASecondStepWithoutFreezingTheGame) {
    MissionSim sim;
    sim.start_mission(1, 1);
    // The mission must already be under way with its dialog closed, or the checks below would pass
    // on the opening dialog.
    ASSERT_FALSE(sim.shown(gp::kObjective));
    ObjectivePanelScript::instance->ShowObjectiveText(1);
    EXPECT_TRUE(sim.shown(gp::kObjective));
    EXPECT_EQ(sim.text(gp::kObjectiveText), "2. Drive crane towards the position");
    // A second step arrives while the player is driving, so time runs on behind the dialog, unlike
    // at the start of a mission, where it stands still.
    EXPECT_EQ(sim.time_scale(), 1.0f);
    sim.click(gp::kStart);
    EXPECT_FALSE(sim.shown(gp::kObjective));
    EXPECT_TRUE(GamePlayScript::GameStart);
}

TEST(ObjectiveDialog, AnEntryOutsideTheTableShowsNothing) {
    MissionSim sim;
    sim.start_mission(1, 1);
    // The number has no text, so the dialog stays closed and the log names the entry asked for.
    ObjectivePanelScript::instance->ShowObjectiveText(30);
    EXPECT_FALSE(sim.shown(gp::kObjective));
    EXPECT_TRUE(engine::Log::contains_fragment("no objective entry 30"));
}

// ---- damaged store ---------------------------------------------------------------------------------

struct StoredCase {
    // Becomes the test's name, so it must be unique and hold letters and digits only.
    const char* name;
    // Because 0 means "not written", a row cannot store a mode of 0; the one named ModeZero stores
    // -1.
    int mode;         // written to "TrainCurrentMode"; 0: not written
    int c_level;      // written to "C_Level"; -999: not written
    int train_level;  // written to "TrainCurrentLevel"; -999: not written
    int child;        // the mission played
    const char* level_text;
    int entry;
    const char* error;  // a fragment of the error line; "" for none
};

class DamagedStore : public ::testing::TestWithParam<StoredCase> {};

// Follows a bad stored value through the whole scene: the mission chosen, its clock, the texts,
// the log line and a second of play.
TEST_P(DamagedStore, FallsBackToTheNearestValidMissionAndSaysSo) {
    const StoredCase c = GetParam();
    MissionSim sim;
    // The store has to be filled before the scene loads, since the mission is chosen as the scene
    // wakes. Unwritten keys stay absent, which is a different case from a stored 0.
    if (c.mode != 0) sim.prefs().set_int(keys::TrainCurrentMode, c.mode);
    if (c.c_level != -999) sim.prefs().set_int(keys::C_Level, c.c_level);
    if (c.train_level != -999) sim.prefs().set_int(keys::TrainCurrentLevel, c.train_level);
    sim.load_scene("GamePlay");
    sim.frames(1);

    EXPECT_EQ(active_mission_child(sim), c.child);
    // The controller counts missions as the children are counted, from 0 across both modes, so one
    // number serves both checks and indexes LevelTime as well.
    EXPECT_EQ(sim.controller().CurrentLevel(), c.child);
    // The clock still holds the full time after a frame, because the mission waits for its
    // objective to be confirmed.
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime,
                    sim.controller().LevelTime[static_cast<std::size_t>(c.child)]);
    EXPECT_EQ(sim.text(gp::kLevel), c.level_text);
    EXPECT_EQ(sim.text(gp::kObjectiveText), shipped().entry(c.entry));
    if (*c.error) {
        EXPECT_TRUE(engine::Log::contains_fragment(c.error)) << "expected an error line with: " << c.error;
    } else {
        EXPECT_FALSE(has_error_lines());
    }
    // The mission still plays.
    sim.click(gp::kStart);
    sim.seconds(1);
    // The clock counts down from the level's time, so a lower value proves that the fallback
    // mission really runs.
    EXPECT_LT(GamePlayScript::currentTime, sim.controller().LevelTime[static_cast<std::size_t>(c.child)]);
}

// Levels are clamped to the mode's range: 25 in mode 1 becomes 20 and plays child 19, 9 in mode 2
// becomes 7 and plays child 26. An unknown mode is played as mode 1 and takes its level from
// "C_Level": mode 5 with 4 and 3 stored plays child 3. An empty store reads as level 0 and plays
// the first mission.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStore,
    ::testing::Values(
        StoredCase{"Mode1LevelAbove", 1, 25, -999, 19, "Level20", 20,
                   "\"C_Level\" = 25 is outside the levels 1..20"},
        StoredCase{"Mode1LevelZero", 1, 0, -999, 0, "Level1", 0, "\"C_Level\" = 0 is outside"},
        StoredCase{"Mode1LevelNegative", 1, -4, -999, 0, "Level1", 0, "\"C_Level\" = -4 is outside"},
        StoredCase{"Mode1LevelHuge", 1, 2147483647, -999, 19, "Level20", 20, "\"C_Level\" = 2147483647"},
        StoredCase{"Mode2LevelAbove", 2, -999, 9, 26, "Level7", 28,
                   "\"TrainCurrentLevel\" = 9 is outside the levels 1..7"},
        StoredCase{"Mode2LevelZero", 2, -999, 0, 20, "Level1", 22, "\"TrainCurrentLevel\" = 0 is outside"},
        StoredCase{"UnknownMode", 5, 4, 3, 3, "Level4", 4, "\"TrainCurrentMode\" = 5 is not a career mode"},
        StoredCase{"ModeZero", -1, 2, 3, 1, "Level2", 2, "\"TrainCurrentMode\" = -1 is not a career mode"},
        // A mode-2 mission leaves "C_Level" at 21..27 after Next; it means nothing in mode 2.
        StoredCase{"Mode2IgnoresCLevel", 2, 27, 4, 23, "Level4", 25, ""},
        StoredCase{"FreshInstall", 0, -999, -999, 0, "Level1", 0, "\"C_Level\" = 0 is outside"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace trackbed::testing
