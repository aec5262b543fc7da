// Every key of the progress table edited by hand to each limit (0, -1, both 32-bit limits, a value of
// the wrong kind) before a scene starts: every scene must start and run, and a mission must complete,
// without a crash or an exception. Under the sanitizers (TRACKBED_PRESET=asan) an index taken from such
// a value without a check shows as a report here.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/store.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::game {
namespace {

using engine::prefs::Store;

struct Limit {
    const char* name;
    std::function<void(Store&, const std::string& key)> write_int;
    std::function<void(Store&, const std::string& key)> write_float;
};

const std::vector<Limit>& limits() {
    static const std::vector<Limit> all = {
        {"0", [](Store& s, const std::string& k) { s.set_int(k, 0); },
         [](Store& s, const std::string& k) { s.set_float(k, 0.0f); }},
        {"-1", [](Store& s, const std::string& k) { s.set_int(k, -1); },
         [](Store& s, const std::string& k) { s.set_float(k, -1.0f); }},
        {"the lowest",
         [](Store& s, const std::string& k) { s.set_int(k, std::numeric_limits<int32_t>::min()); },
         [](Store& s, const std::string& k) { s.set_float(k, std::numeric_limits<float>::lowest()); }},
        {"the highest",
         [](Store& s, const std::string& k) { s.set_int(k, std::numeric_limits<int32_t>::max()); },
         [](Store& s, const std::string& k) { s.set_float(k, std::numeric_limits<float>::max()); }},
        {"the wrong kind", [](Store& s, const std::string& k) { s.set_string(k, "x"); },
         [](Store& s, const std::string& k) { s.set_int(k, 1); }},
    };
    return all;
}

// Every integer key of the progress table (the garage's and the store's numbered keys for each vehicle
// and offer); "sound" is the one float.
std::vector<std::string> int_keys() {
    namespace K = ProgressKeys;
    std::vector<std::string> keys;
    for (auto k :
         {K::Cash, K::TrainCurrentMode, K::C_Level, K::T_Levels, K::TrainCurrentLevel, K::TrainLockedLevel,
          K::BackFromGamePlay, K::SelectedVehicle, K::Music, K::Controls, K::FirstStart, K::AlreadyRated})
        keys.emplace_back(k);
    for (int n = 0; n < 6; ++n) {
        keys.push_back(K::VehicleStatusKey(n));
        keys.push_back(K::WatchVideoKey(n));
    }
    return keys;
}

void tamper_every_key(Store& s, const Limit& limit) {
    for (const auto& k : int_keys()) limit.write_int(s, k);
    limit.write_float(s, std::string(ProgressKeys::Sound));
}

TEST(TamperedStore, EverySceneStartsAndRunsWithEveryKeyAtEachLimit) {
    const std::vector<std::string> scenes = {"Startup",  "MainMenu", "LevelSelection",
                                             "GamePlay", "FreeMode", "LuckyWheel"};
    for (const auto& scene : scenes) {
        for (const auto& limit : limits()) {
            SCOPED_TRACE(scene + " with every key at " + limit.name);
            testing::Sim sim;
            sim.use_content();
            tamper_every_key(sim.prefs(), limit);
            sim.load_scene(scene);
            sim.seconds(2.0);
        }
    }
}

TEST(TamperedStore, TheLevelSelectionOpensWithEachKeyAloneAtEachLimit) {
    // "BackFromGamePlay" = 1 reopens the current mode's level list, which reads the level keys.
    namespace K = ProgressKeys;
    for (auto key :
         {K::TrainCurrentMode, K::T_Levels, K::TrainLockedLevel, K::TrainCurrentLevel, K::C_Level, K::Cash}) {
        for (const auto& limit : limits()) {
            for (int back : {0, 1}) {
                SCOPED_TRACE(std::string(key) + " at " + limit.name + ", BackFromGamePlay " +
                             std::to_string(back));
                testing::Sim sim;
                sim.use_content();
                sim.prefs().set_int(K::BackFromGamePlay, back);
                limit.write_int(sim.prefs(), std::string(key));
                sim.load_scene("LevelSelection");
                sim.seconds(1.0);
            }
        }
    }
}

// The completion is called directly rather than played: playing one mission per key and limit would
// cost minutes, and completion is where the stored keys are read again (missions played through are
// the autopilot's tests).
TEST(TamperedStore, ACompletionRunsToItsDialogWithEachKeyAtEachLimit) {
    // Completion reads the mode and the level keys again, pays 500 and applies the advance rule.
    namespace K = ProgressKeys;
    for (auto key : {K::TrainCurrentMode, K::C_Level, K::TrainCurrentLevel, K::T_Levels, K::TrainLockedLevel,
                     K::Cash, K::Controls}) {
        for (const auto& limit : limits()) {
            SCOPED_TRACE(std::string(key) + " at " + limit.name);
            testing::MissionSim sim;
            limit.write_int(sim.prefs(), std::string(key));
            sim.load_scene("GamePlay");
            sim.frames(2);
            sim.controller().GameStartFun();  // as the objective's OK does (a tampered mode opens none)
            sim.controller().ShowGameComplete();
            sim.seconds(4.0);
            EXPECT_TRUE(sim.shown(testing::gameplay::kComplete));
        }
    }
}

}  // namespace
}  // namespace trackbed::game
