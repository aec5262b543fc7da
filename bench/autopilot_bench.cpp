// The mission scene's frame cost with a vehicle driving through the site (simulation only: no window),
// and how many game seconds the autopilot plays per wall second on level 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"

namespace {

using trackbed::engine::physics::VehicleController;

// Level 1 started as a player starts it, with its truck driving a wide circle on the depot's side of
// the site, so that every frame carries wheels, suspension, triggers and the radar.
void BM_MissionFrameDriving(benchmark::State& state) {
    trackbed::engine::Log::set_echo(false);
    trackbed::testing::MissionSim sim;
    sim.start_mission(1, 1);
    auto* truck = sim.world().find_object_of_type<VehicleController>();
    if (!truck) {
        state.SkipWithError("level 1 has no active vehicle");
        return;
    }
    truck->set_inputs(0.6f, 0.0f, 0.35f);
    sim.seconds(5);  // up to speed
    for (auto _ : state) sim.world().step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(sim.world().object_count());
    state.counters["speed_kmh"] = truck->speed_kmh();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MissionFrameDriving)->Unit(benchmark::kMicrosecond);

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
