// Tests of the stored career keys: PrefsManger's accessors and defaults, the key names, the mission index
// and the career advance rule.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/CareerAdvance.hpp"
#include "game/progress/MissionIndex.hpp"
#include "game/progress/PrefsManger.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::game {
namespace {

using Ints = std::map<std::string, int>;

// The accessors under test are static and take no store, so they reach the one belonging to the
// live Sim. gtest builds a new fixture object for each test, which gives every test its own Sim.
class PrefsMangerTest : public ::testing::Test {
  protected:
    engine::prefs::Store& store() { return sim_.prefs(); }
    trackbed::testing::Sim sim_;
};

TEST_F(PrefsMangerTest, AccessorsUseTheirKeyAndDefault) {
    struct Case {
        const char* key;
        int fresh;
        void (*set)(int);
        int (*get)();
    };
    // `fresh` is what the getter returns while its key is absent: 1 for the level and mode keys, 0
    // for the flag.
    const std::vector<Case> cases = {
        {"TrainCurrentLevel", 1, PrefsManger::SetCurrentLevel, PrefsManger::GetCurrentLevel},
        {"TrainLockedLevel", 1, PrefsManger::SetLockedLevel, PrefsManger::GetLockedLevel},
        {"TrainCurrentMode", 1, PrefsManger::SetLevelMode, PrefsManger::GetLevelMode},
        {"BackFromGamePlay", 0, PrefsManger::SetFromGamePlay, PrefsManger::GetFromGamePlay},
    };
    // Runs as a separate loop before any write, so that a setter touching another accessor's key
    // cannot disturb these defaults.
    for (const auto& c : cases) EXPECT_EQ(c.get(), c.fresh) << c.key << " on a fresh install";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(6);
        // The fallback of -1 differs from the 6 just set, so a setter that wrote some other key
        // shows up as -1 here.
        EXPECT_EQ(store().get_int(c.key, -1), 6) << "the setter writes its own key";
        // Goes round the setter on purpose: the getter must read this same key and hand the value
        // on without clamping it.
        store().set_int(c.key, 42);  // outside every range: read back as it is
        EXPECT_EQ(c.get(), 42);
    }
    // Four keys were written, so four entries are expected. A fifth would mean that a getter
    // stored its default or a setter wrote a second key.
    EXPECT_EQ(store().entries().size(), cases.size()) << "no accessor writes a key of another";
}

// The numbers carry no padding, which the two-digit cases pin down. Stored progress is found again
// by these exact strings, so a changed format would leave existing values unread.
TEST(ProgressKeysTest, NumberedKeysUsePlainDecimal) {
    EXPECT_EQ(ProgressKeys::VehicleStatusKey(0), "Vehicle0Status");
    EXPECT_EQ(ProgressKeys::VehicleStatusKey(1), "Vehicle1Status");
    EXPECT_EQ(ProgressKeys::VehicleStatusKey(10), "Vehicle10Status");
    EXPECT_EQ(ProgressKeys::WatchVideoKey(0), "GetWatchVideo0");
    EXPECT_EQ(ProgressKeys::WatchVideoKey(12), "GetWatchVideo12");
}

TEST(CashTest, AdditionsStopAtTheIntegerLimits) {
    // Regression: a balance edited to near the limit wrapped to a negative one on the next reward.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int cash, amount, sum;
    };
    // The rows cover plain sums, an exact landing on the limit (kMax - 500 plus 500) and
    // overshoots on both sides: kMax - 100 plus 500 would pass the limit by 400 and stays at kMax,
    // while kMin + 10 minus 500 stays at kMin. A negative balance still adds normally, -20 plus
    // 500 giving 480.
    const std::vector<Case> cases = {{0, 500, 500},           {1200, 500, 1700},       {700, -500, 200},
                                     {kMax - 500, 500, kMax}, {kMax - 100, 500, kMax}, {kMax, 1, kMax},
                                     {kMin + 10, -500, kMin}, {-20, 500, 480}};
    for (const auto& c : cases) {
        auto store = engine::prefs::Store::in_memory();
        store->set_int(ProgressKeys::Cash, c.cash);
        // The returned sum and the stored one are checked separately, because both have to be the
        // limited value.
        EXPECT_EQ(store->add_int(ProgressKeys::Cash, c.amount), c.sum) << c.cash << " + " << c.amount;
        EXPECT_EQ(store->get_int(ProgressKeys::Cash), c.sum);
    }
}

// Mode 1 has levels 1 to 20 at indices 0 to 19, and mode 2 continues with levels 1 to 7 at 20 to
// 26. The index itself is not limited to that range: mode 2 level 8 gives 20 + 7 = 27, one past
// the end, and level 0 of mode 1 gives -1. A caller therefore has to ask IsMissionIndex before
// using the result as a subscript.
TEST(MissionIndexTest, BothModesShareOneNumbering) {
    struct Case {
        int mode, level, index;
        bool valid;
    };
    const std::vector<Case> cases = {
        {1, 1, 0, true},   {1, 20, 19, true}, {2, 1, 20, true},  {2, 7, 26, true},
        {1, 0, -1, false}, {2, 8, 27, false}, {3, 1, -1, false}, {0, 5, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        EXPECT_EQ(MissionIndex(c.mode, c.level), c.index);
        EXPECT_EQ(IsMissionIndex(MissionIndex(c.mode, c.level)), c.valid);
    }
}

// The rule compares the highest unlocked level with the level just played and raises the first by
// one when they are equal and a further level exists. Mode 1 keeps the pair in "T_Levels" and
// "C_Level", mode 2 in "TrainLockedLevel" and "TrainCurrentLevel".
TEST(CareerAdvanceTest, UnlocksOnlyAfterTheHighestUnlockedLevel) {
    struct Case {
        const char* name;
        Ints before;
        std::vector<std::string> log;  // the lines logged, in order
        // Holds only the differences from `before`; an empty map means the store must stay exactly
        // as it was.
        Ints changed;                  // keys written by the rule
    };
    // The defaults decide the two fresh-store rows. Mode 1 reads 1 unlocked and 0 played, which
    // differ, so nothing is written; mode 2 reads 1 and 1, which match, so level 2 opens. The last
    // levels, 20 and 7, match as well but have no successor.
    const std::vector<Case> cases = {
        {"mode 1, highest unlocked level",
         {{"TrainCurrentMode", 1}, {"T_Levels", 5}, {"C_Level", 5}},
         {"T : 5C : 5"},
         {{"T_Levels", 6}}},
        {"mode 1 is the default mode", {{"T_Levels", 5}, {"C_Level", 5}}, {"T : 5C : 5"}, {{"T_Levels", 6}}},
        {"mode 1, replay of an earlier level", {{"T_Levels", 6}, {"C_Level", 3}}, {"T : 6C : 3"}, {}},
        {"mode 1, last level", {{"T_Levels", 20}, {"C_Level", 20}}, {"T : 20C : 20"}, {}},
        {"mode 1, level before the last",
         {{"T_Levels", 19}, {"C_Level", 19}},
         {"T : 19C : 19"},
         {{"T_Levels", 20}}},
        {"mode 1, fresh install reads 1 and 0", {}, {"T : 1C : 0"}, {}},
        {"mode 1 leaves mode-2 keys alone",
         {{"T_Levels", 2}, {"C_Level", 2}, {"TrainLockedLevel", 4}, {"TrainCurrentLevel", 4}},
         {"T : 2C : 2"},
         {{"T_Levels", 3}}},
        {"mode 2, highest unlocked level",
         {{"TrainCurrentMode", 2}, {"TrainLockedLevel", 3}, {"TrainCurrentLevel", 3}},
         {"T : 3C : 3"},
         {{"TrainLockedLevel", 4}}},
        {"mode 2, fresh keys read 1 and 1",
         {{"TrainCurrentMode", 2}},
         {"T : 1C : 1"},
         {{"TrainLockedLevel", 2}}},
        {"mode 2, replay of an earlier level",
         {{"TrainCurrentMode", 2}, {"TrainLockedLevel", 5}, {"TrainCurrentLevel", 2}},
         {"T : 5C : 2"},
         {}},
        {"mode 2, last level",
         {{"TrainCurrentMode", 2}, {"TrainLockedLevel", 7}, {"TrainCurrentLevel", 7}},
         {"T : 7C : 7"},
         {}},
        {"mode 2 leaves mode-1 keys alone",
         {{"TrainCurrentMode", 2},
          {"TrainLockedLevel", 1},
          {"TrainCurrentLevel", 1},
          {"T_Levels", 9},
          {"C_Level", 9}},
         {"T : 1C : 1"},
         {{"TrainLockedLevel", 2}}},
        // Regression: a hand-edited count beyond the last level must not be pushed further out.
        {"mode 1, count already beyond the map", {{"T_Levels", 25}, {"C_Level", 25}}, {"T : 25C : 25"}, {}},
        {"mode 1, count below the map", {{"T_Levels", -3}, {"C_Level", -3}}, {"T : -3C : -3"}, {}},
        // A damaged store: the mission was played as mode 1, so it advances mode 1 and says why.
        {"unsupported mode counts as mode 1",
         {{"TrainCurrentMode", 3},
          {"T_Levels", 4},
          {"C_Level", 4},
          {"TrainLockedLevel", 4},
          {"TrainCurrentLevel", 4}},
         {"ApplyCareerAdvance: stored \"TrainCurrentMode\" = 3 is not a career mode (1 or 2); using mode 1",
          "T : 4C : 4"},
         {{"T_Levels", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trackbed::testing::Sim sim;  // a fresh world and store per case
        for (const auto& [key, value] : c.before) sim.prefs().set_int(key, value);
        // Cleared after the Sim is built and the keys are seeded, so that the comparison below
        // sees only lines logged by the rule.
        engine::Log::clear();

        // Takes no arguments: it finds its store through the Sim that is alive at this point.
        ApplyCareerAdvance();

        // Lays the changes over the starting keys and compares the whole store. For the first row,
        // 5 unlocked and 5 played become 6 and 5 with the mode still 1. A default written back by
        // a mere read would fail as an extra key.
        Ints expected = c.before;
        for (const auto& [key, value] : c.changed) expected[key] = value;
        Ints after;
        for (const auto& e : sim.prefs().entries()) after[e.key] = e.i;
        EXPECT_EQ(after, expected);
        // Compares the texts as an ordered list, so for the unsupported mode the explanation must
        // come before the "T : " line.
        std::vector<std::string> lines;
        for (const auto& l : engine::Log::lines()) lines.push_back(l.text);
        EXPECT_EQ(lines, c.log);
        // Only the damaged-store line is an error; the "T : " line is ordinary.
        for (const auto& l : engine::Log::lines())
            EXPECT_EQ(l.level, l.text.starts_with("T : ") ? engine::LogLevel::Info : engine::LogLevel::Error)
                << l.text;
    }
}

}  // namespace
}  // namespace trackbed::game
