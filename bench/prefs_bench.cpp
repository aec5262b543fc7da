// Preference store speed: durable writes per second on a real file (each one an fsync'd commit) and reads
// from the in-memory mirror, which components may do every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/prefs/store.hpp"
#include "tests/support/harness.hpp"

namespace {
namespace fs = std::filesystem;
using trackbed::engine::prefs::Store;

using trackbed::testing::TempDir;

// The keys a menu scene touches, so the table is the size it has in play.
std::vector<std::string> game_keys() {
    // Twelve fixed names come first and the two loops add six each, so the table holds 24
    // different keys.
    std::vector<std::string> keys = {"Cash",
                                     "TrainCurrentMode",
                                     "C_Level",
                                     "T_Levels",
                                     "TrainCurrentLevel",
                                     "TrainLockedLevel",
                                     "BackFromGamePlay",
                                     "SelectedVehicle",
                                     "Music",
                                     "Controls",
                                     "g",
                                     "AlreadyRated"};
    // n runs from 0 to 5, which gives Vehicle0Status to Vehicle5Status.
    for (int n = 0; n < 6; ++n) keys.push_back("Vehicle" + std::to_string(n) + "Status");
    for (int n = 0; n < 6; ++n) keys.push_back("GetWatchVideo" + std::to_string(n));
    return keys;
}

// Seeding all the keys happens before the timed loop, so only the repeated writes of one key are
// measured, against a full table.
void BM_SetIntFile(benchmark::State& state) {
    trackbed::engine::Log::set_echo(false);
    TempDir dir;
    // Declared after dir, so it is destroyed first, while the temporary directory object still
    // exists.
    auto store = Store::open(dir.path());
    for (const auto& k : game_keys()) store->set_int(k, 1);
    int32_t cash = 0;
    for (auto _ : state) store->set_int("Cash", ++cash);  // a new value each time: no write is skipped
    state.SetItemsProcessed(state.iterations());
}
// Waiting for the disk uses hardly any CPU time, so the rate must come from wall-clock time.
BENCHMARK(BM_SetIntFile)->UseRealTime();

// The value is already 1 before timing starts, so each timed write repeats what the key holds. Set
// against BM_SetIntFile, this shows what a write that changes nothing costs.
void BM_SetIntFileUnchanged(benchmark::State& state) {
    TempDir dir;
    auto store = Store::open(dir.path());
    store->set_int("Vehicle0Status", 1);
    for (auto _ : state) store->set_int("Vehicle0Status", 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntFileUnchanged);

void BM_GetIntFile(benchmark::State& state) {
    TempDir dir;
    auto store = Store::open(dir.path());
    const auto keys = game_keys();
    for (const auto& k : keys) store->set_int(k, 1);
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->get_int(keys[n], 0));
        // Steps through the keys in turn and wraps after the last: with 24 keys, 23 is followed by
        // 0.
        n = (n + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntFile);

// "sound" is not among the seeded keys, so each read looks for a key that was never written.
void BM_GetIntAbsent(benchmark::State& state) {
    TempDir dir;
    auto store = Store::open(dir.path());
    for (const auto& k : game_keys()) store->set_int(k, 1);
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int("sound", 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntAbsent);

void BM_OpenStore(benchmark::State& state) {
    TempDir dir;
    {
        // The inner block ends this handle's life before timing starts. In the loop each opened
        // store is a temporary, so an iteration pays for letting go of it as well as for opening
        // it.
        auto store = Store::open(dir.path());
        for (const auto& k : game_keys()) store->set_int(k, 1);
    }
    for (auto _ : state) benchmark::DoNotOptimize(Store::open(dir.path()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenStore)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
