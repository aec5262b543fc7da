// The mission scene's frame cost, simulation only (no window): the real "GamePlay" scene on the real
// building site, started as a player starts it, with its vehicle driving.
//
//   BM_MissionFrameDriving/L   level L's first vehicle driving circles at full lock (about 40 km/h, 33 m
//                              across) on the open ground south-west of the station, clear of everything:
//                              wheels, suspension, the site's colliders, the park-zone triggers, the radar
//                              and the HUD countdown every frame (1: dump truck, 12: transporter)
//   BM_MissionFrameStanding    level 1 with its truck standing still: the floor under the figure above
//   BM_MissionFrameStones      level 3's truck with its 32 loose stones on the bed, driving the same
//                              circles more gently (about 20 km/h): every stone awake, riding and
//                              knocking on the bed and on each other
//   BM_MissionFrameTipping     level 3's truck standing with its bed tipped and gate open, the stones
//                              sliding off onto the ground (each iteration batch starts them afresh)
#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/support/mission_harness.hpp"

namespace {

using trackbed::engine::physics::VehicleController;

constexpr float kFrame = 1.0f / 60.0f;

VehicleController* start(trackbed::testing::MissionSim& sim, int level, benchmark::State& state) {
    trackbed::engine::Log::set_echo(false);
    sim.start_mission(1, level);
    auto* vehicle = sim.world().find_object_of_type<VehicleController>();
    if (!vehicle) state.SkipWithError("the mission has no active vehicle");
    return vehicle;
}

void report(benchmark::State& state, trackbed::testing::MissionSim& sim, const VehicleController& v) {
    state.counters["objects"] = static_cast<double>(sim.world().object_count());
    state.counters["speed_kmh"] = v.speed_kmh();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations());
}

void BM_MissionFrameDriving(benchmark::State& state) {
    trackbed::testing::MissionSim sim;
    VehicleController* vehicle = start(sim, static_cast<int>(state.range(0)), state);
    if (!vehicle) return;
    // Lifted to open ground before it has moved (the mission's countdown has just started).
    vehicle->transform().set_position({-190, 0, -70});
    vehicle->transform().set_euler_angles({0, 90, 0});
    sim.frames(1);
    vehicle->set_inputs(0.6f, 0.0f, 1.0f);
    sim.seconds(5);  // up to speed, already turning
    for (auto _ : state) sim.world().step(kFrame);
    report(state, sim, *vehicle);
}
BENCHMARK(BM_MissionFrameDriving)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_MissionFrameStanding(benchmark::State& state) {
    trackbed::testing::MissionSim sim;
    VehicleController* vehicle = start(sim, 1, state);
    if (!vehicle) return;
    sim.seconds(2);  // settled on its suspension
    for (auto _ : state) sim.world().step(kFrame);
    report(state, sim, *vehicle);
}
BENCHMARK(BM_MissionFrameStanding)->Unit(benchmark::kMicrosecond);

int StonesAbove(trackbed::testing::MissionSim& sim, float y) {
    int n = 0;
    for (std::size_t i = 0;; ++i) {
        auto* s = sim.world().find("/Missions/Mission03/Stones/Stone" + std::to_string(i));
        if (!s) return n;
        if (s->transform().position().y > y) ++n;
    }
}

void BM_MissionFrameStones(benchmark::State& state) {
    trackbed::testing::MissionSim sim;
    VehicleController* vehicle = start(sim, 3, state);
    if (!vehicle) return;
    // Truck and stones moved together to the open ground of the driving figures before anything moved.
    const trackbed::engine::Vec3 shift =
        trackbed::engine::Vec3{-190, 0, -70} - vehicle->transform().position();
    vehicle->transform().set_position(vehicle->transform().position() + shift);
    for (std::size_t i = 0;; ++i) {
        auto* stone = sim.world().find("/Missions/Mission03/Stones/Stone" + std::to_string(i));
        if (!stone) break;
        stone->transform().set_position(stone->transform().position() + shift);
    }
    sim.frames(1);
    vehicle->set_inputs(0.35f, 0.0f, 1.0f);
    sim.seconds(5);
    for (auto _ : state) sim.world().step(kFrame);
    report(state, sim, *vehicle);
    state.counters["stones_on_bed"] = StonesAbove(sim, 1.0f);
}
BENCHMARK(BM_MissionFrameStones)->Unit(benchmark::kMicrosecond);

void BM_MissionFrameTipping(benchmark::State& state) {
    trackbed::testing::MissionSim sim;
    VehicleController* vehicle = start(sim, 3, state);
    if (!vehicle) return;
    sim.seconds(1);
    // The gate open, then the bed up: the stones slide for the next few seconds.
    trackbed::game::SliderHandler::Slider2Val = 1.0f;
    sim.seconds(2);
    trackbed::game::SliderHandler::Slider1Val = 1.0f;
    for (auto _ : state) sim.world().step(kFrame);  // four seconds of sliding: the stones rest after that
    report(state, sim, *vehicle);
    state.counters["stones_on_bed"] = StonesAbove(sim, 1.0f);
}
BENCHMARK(BM_MissionFrameTipping)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
