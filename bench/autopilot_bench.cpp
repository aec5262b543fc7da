// How many game seconds the autopilot plays per wall second on level 1 (the whole mission through the
// real scene: objective, truck, hand-over, crane), simulation only. The frame cost of the mission scene
// alone is in mission_frame_bench.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "tests/support/harness.hpp"

namespace {

// One whole run of level 1 per iteration; the scene and content set-up are not timed.
void BM_AutopilotLevel1(benchmark::State& state) {
    trackbed::engine::Log::set_echo(false);
    double game_seconds = 0;
    double wall_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<trackbed::testing::Sim> sim;
        sim.emplace();
        sim->use_content();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const auto result = trackbed::game::run_autopilot(sim->world(), 1);
        wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!result || !result->completed) {
            state.SkipWithError("the autopilot did not complete level 1");
            return;
        }
        game_seconds += result->game_seconds;
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = game_seconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = game_seconds / wall_seconds;
}
BENCHMARK(BM_AutopilotLevel1)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
