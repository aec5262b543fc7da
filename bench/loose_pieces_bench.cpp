// What loose material costs as it grows: one frame of the real mission scene (level 3, its truck standing)
// with N stones from the game's own stone template raining onto a bed tipped 25 degrees beside it and
// sliding off it. A stone that has slid off (or come to rest) is put back above the bed, so every stone
// stays awake and in contact; one iteration is one 1/60 s frame of the whole scene.
//
//   BM_LoosePieces/N   N stones (32, 128, 512); counters: awake stones, and the frame per stone
//   BM_FreeRoamHeap/0  free roam with its heap of stones settled (asleep); /1 the chosen truck driving
//                      into the heap and through it, over and over (counter: awake stones)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "tests/support/mission_harness.hpp"

namespace {

using namespace trackbed::engine;

// Open ground south-west of the station, clear of the site's buildings.
const Vec3 kBed{-150.0f, 0.0f, -60.0f};
constexpr float kBedLength = 12.0f, kBedWidth = 8.0f, kTilt = 25.0f;

// Where stone i starts (and restarts): a layer of a grid over the high end of the bed.
Vec3 drop_point(int i, int round) {
    const int per_layer = 64;
    const int layer = i / per_layer, k = i % per_layer;
    return kBed + Vec3(-3.5f + 1.0f * static_cast<float>(k % 8), 5.0f + 0.6f * static_cast<float>(layer),
                       2.0f + 0.5f * static_cast<float>(k / 8) + 0.13f * static_cast<float>(round % 3));
}

void BM_LoosePieces(benchmark::State& state) {
    Log::set_echo(false);
    trackbed::testing::MissionSim sim;
    sim.start_mission(1, 3);
    World& w = sim.world();
    GameObject* bed = w.create_object("LooseBed");
    bed->transform().set_position(kBed + Vec3(0, 1.5f, 0));
    bed->transform().set_euler_angles(Vec3(-kTilt, 0, 0));  // rising towards +z
    auto* top = bed->add_component<physics::Collider>();
    top->size = Vec3(kBedWidth, 0.3f, kBedLength);
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> stones;
    std::vector<int> rounds(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        GameObject* s = w.instantiate_template("stone");
        if (!s) {
            state.SkipWithError("no stone template");
            return;
        }
        s->transform().set_position(drop_point(i, 0));
        stones.push_back(s);
    }
    sim.seconds(2.0);  // the first stones land and start sliding
    long awake = 0, frames = 0;
    for (auto _ : state) {
        sim.frames(1);
        state.PauseTiming();
        ++frames;
        for (int i = 0; i < n; ++i) {
            GameObject* s = stones[static_cast<std::size_t>(i)];
            auto* rb = s->get_component<physics::RigidBody>();
            const Vec3 p = s->transform().position();
            // Off the low end of the bed, or asleep: back to the top.
            if (p.z < kBed.z - kBedLength * 0.5f - 1.0f || p.y < 0.5f || rb->is_sleeping()) {
                s->transform().set_position(drop_point(i, ++rounds[static_cast<std::size_t>(i)]));
                rb->set_velocity(Vec3(0));
            } else {
                ++awake;
            }
        }
        state.ResumeTiming();
    }
    state.counters["awake"] = frames ? static_cast<double>(awake) / static_cast<double>(frames) : 0.0;
    state.counters["us_per_stone"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FreeRoamHeap(benchmark::State& state) {
    Log::set_echo(false);
    trackbed::testing::Sim sim;
    sim.use_content();
    sim.load_scene("FreeMode");
    World& w = sim.world();
    // A player who has driven the truck before: its controls card would pause free roam and nothing move.
    trackbed::testing::mark_controls_cards_seen(w);
    sim.seconds(8.0);  // the heap settles and sleeps
    const bool pushing = state.range(0) == 1;
    physics::VehicleController* truck = nullptr;
    for (auto* v : w.find_objects_of_type<physics::VehicleController>())
        if (v->game_object().compare_tag("Player")) truck = v;
    GameObject* heap = w.find("/StoneHeap");
    if (!truck || !heap) {
        state.SkipWithError("no driven vehicle or no stone heap in free roam");
        return;
    }
    if (w.time().time_scale != 1.0f) {
        state.SkipWithError("free roam is paused: its frames would step nothing");
        return;
    }
    std::vector<physics::RigidBody*> stones;
    heap->get_components_in_children(stones);
    // From 25 m west of the heap, driving east through it: put back at the start each time it is past.
    const Vec3 start = heap->transform().position() + Vec3(-25.0f, 0.5f, 0.0f);
    auto restart = [&] {
        truck->transform().set_position(start);
        truck->transform().set_euler_angles(Vec3(0, 90, 0));
        truck->game_object().get_component<physics::RigidBody>()->set_velocity(Vec3(0));
    };
    if (pushing) restart();
    long awake = 0, frames = 0;
    for (auto _ : state) {
        if (pushing) truck->set_inputs(1.0f, 0.0f, 0.0f);
        sim.frames(1);
        state.PauseTiming();
        ++frames;
        for (const physics::RigidBody* rb : stones) awake += rb->is_sleeping() ? 0 : 1;
        if (pushing && truck->transform().position().x > heap->transform().position().x + 15.0f) restart();
        state.ResumeTiming();
    }
    state.counters["stones"] = static_cast<double>(stones.size());
    state.counters["awake"] = frames ? static_cast<double>(awake) / static_cast<double>(frames) : 0.0;
}

BENCHMARK(BM_FreeRoamHeap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK(BM_LoosePieces)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
