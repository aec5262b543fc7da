// A track mission's frame cost, simulation only (no window), while its machine works flat out: the real
// "GamePlay" scene, mode-2 level L started as a player starts it, its vehicle driven along the bed by the
// autopilot's own driver with every working slider of the plan held, so that the emitter lets material
// out at its full rate onto the zones. The warm-up (W game seconds of that work) comes first, so the
// measured frames carry the pieces in flight and the pieces already delivered; a longer warm-up shows
// whether the cost grows with the mission's length (it should not: pieces sleep at rest and retire).
//
//   BM_TrackFrameWorking/L/W   L: 2 sand from the tipped bed, 4 water from the sprayer, 5 concrete from
//                              the chute, 7 slabs from the crane's hand
//
// Counters: pieces (emitted pieces alive in the scene), emitted (since the start), objects.
#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/ui/ui_actions.hpp"
#include "game/autopilot/AutopilotPlan.hpp"
#include "game/autopilot/WaypointDriver.hpp"
#include "game/zones/MaterialEmitter.hpp"
#include "game/zones/MaterialPiece.hpp"
#include "tests/support/mission_harness.hpp"

namespace {

using trackbed::engine::physics::VehicleController;

constexpr float kFrame = 1.0f / 60.0f;

void BM_TrackFrameWorking(benchmark::State& state) {
    trackbed::engine::Log::set_echo(false);
    trackbed::testing::MissionSim sim;
    sim.start_mission(2, static_cast<int>(state.range(0)));
    trackbed::engine::World& world = sim.world();
    auto* plan = world.find_object_of_type<trackbed::game::AutopilotPlan>();
    auto* emitter = world.find_object_of_type<trackbed::game::MaterialEmitter>();
    if (!plan || plan->stages.empty() || !emitter) {
        state.SkipWithError("the mission has no plan or no emitter");
        return;
    }
    const trackbed::game::AutopilotStage& stage = plan->stages.front();
    auto* vehicle = stage.vehicle ? stage.vehicle->get_component<VehicleController>() : nullptr;
    if (!vehicle) {
        state.SkipWithError("the plan's vehicle has no controller");
        return;
    }
    // Every part the plan works, worked all the time (the parts stop at their limits).
    for (const auto& a : stage.sliders)
        if (a.slider) trackbed::engine::ui::set_slider(world, a.slider->path(), a.value);
    trackbed::game::autopilot::WaypointDriver driver(stage.waypoints, stage.speed, stage.arrive_radius);
    auto frame = [&] {
        const auto& t = vehicle->transform();
        const auto cmd = driver.step(t.position(), t.forward(), vehicle->forward_speed_kmh(),
                                     vehicle->max_steer_angle, kFrame);
        vehicle->set_inputs(cmd.throttle, cmd.brake, cmd.steer, false, cmd.handbrake);
        world.step(kFrame);
    };
    const int warm_frames = static_cast<int>(state.range(1) * 60);
    for (int i = 0; i < warm_frames; ++i) frame();
    for (auto _ : state) frame();
    state.counters["pieces"] =
        static_cast<double>(world.find_objects_of_type<trackbed::game::MaterialPiece>().size());
    state.counters["emitted"] = emitter->Emitted();
    state.counters["objects"] = static_cast<double>(world.object_count());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrackFrameWorking)
    ->Args({2, 20})
    ->Args({2, 60})
    ->Args({4, 20})
    ->Args({4, 60})
    ->Args({5, 20})
    ->Args({7, 20})
    ->Args({7, 60})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
