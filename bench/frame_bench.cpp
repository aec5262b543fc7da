// One frame of the loop: a scene of N active objects, each with a component that works every frame
// (moves its object by its speed in update, counts its fixed steps). Frames of 1/60 s, so 5 frames in
// 6 hold a fixed step, as in play.
//
//   BM_Frame/N          objects made in code in a bare World: the core loop alone
//   BM_FrameFromScene   1,000 objects built from a scene file (10 roots, 100 children each), in the full
//                       game world of the tests
//                       (physics, interface, audio and tweens systems present)
//   BM_FrameWithChurn   1,000 objects, 10 of them destroyed and 10 made every frame (shots, effects)
//   BM_SceneReplace/N   a scene of N objects (10 roots) replaced by itself: every object destroyed, every one
//   built
//                       again from the file and woken (the cost of a scene change, not of a frame)
//   BM_RealSceneLoad    the game's own "GamePlay" scene loaded over itself, from content/
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"
#include "tests/support/harness.hpp"

namespace {
namespace engine = trackbed::engine;

constexpr float kFrame = 1.0f / 60.0f;

class Mover : public engine::Component {
  public:
    engine::Vec3 speed{0.1f, 0.0f, 0.2f};
    int fixed_steps = 0;
    void update() override {
        engine::Transform& t = transform();
        t.set_local_position(t.local_position() + speed * world().time_state().delta_time);
    }
    void fixed_update() override { ++fixed_steps; }
};

void register_mover() {
    engine::reflect::Registry::instance().add<Mover>("BenchMover").field("speed", &Mover::speed);
}

void fill(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) world.create_object("O" + std::to_string(i))->add_component<Mover>();
}

void BM_Frame(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::World world;
    fill(world, static_cast<int>(state.range(0)));
    world.step(kFrame);  // starts everything
    for (auto _ : state) world.step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["objects"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene file of `count` objects, each with one mover, under `groups` root objects (the game's scenes
// hold a few roots with deep trees below them).
std::string scene_text(int count, int groups) {
    std::string roots;
    for (int g = 0; g < groups; ++g) {
        std::string children;
        for (int i = g; i < count; i += groups) {
            if (!children.empty()) children += ",";
            children += R"({"name": "O)" + std::to_string(i) + R"(", "position": [0, 0, 0],
                            "components": [{"type": "BenchMover", "speed": [0.1, 0, 0.2]}]})";
        }
        if (g) roots += ",";
        roots += R"({"name": "G)" + std::to_string(g) + R"(", "children": [)" + children + "]}";
    }
    return R"({"objects": [)" + roots + "]}";
}

void BM_FrameFromScene(benchmark::State& state) {
    trackbed::testing::Sim sim;
    register_mover();
    sim.use_fixture({"Bench"}, {{"Bench", scene_text(1000, 10)}});
    sim.frames(1);
    for (auto _ : state) sim.world().step(kFrame);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["objects"] = static_cast<double>(sim.world().object_count());
}
BENCHMARK(BM_FrameFromScene)->Unit(benchmark::kMicrosecond);

void BM_FrameWithChurn(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::World world;
    fill(world, 1000);
    world.step(kFrame);
    int made = 1000;
    for (auto _ : state) {
        // The oldest ten go at the end of this frame; ten new ones start in the next.
        for (int i = 0; i < 10; ++i) world.destroy(world.roots()[static_cast<std::size_t>(i)]);
        for (int i = 0; i < 10; ++i)
            world.create_object("O" + std::to_string(made++))->add_component<Mover>();
        world.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["objects"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_FrameWithChurn)->Unit(benchmark::kMicrosecond);

void BM_SceneReplace(benchmark::State& state) {
    trackbed::testing::Sim sim;
    register_mover();
    sim.use_fixture({"Bench"}, {{"Bench", scene_text(static_cast<int>(state.range(0)), 10)}});
    for (auto _ : state) sim.world().load_scene_now("Bench");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["objects"] = static_cast<double>(sim.world().object_count());
}
BENCHMARK(BM_SceneReplace)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_RealSceneLoad(benchmark::State& state) {
    trackbed::testing::Sim sim;
    sim.use_content();
    sim.load_scene("GamePlay");
    for (auto _ : state) sim.load_scene("GamePlay");
    state.counters["objects"] = static_cast<double>(sim.world().object_count());
}
BENCHMARK(BM_RealSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
