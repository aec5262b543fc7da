// The physics world's fixed step on a busy site: 200 dynamic crates on the ground (a tenth of them
// stacked), 50 trigger zones holding some of them, and 4 vehicles driving circles through it all. One
// iteration is one fixed step of 0.02 s: taking the scene in, the Bullet step, writing poses back and
// delivering the step's enter / stay / exit and collision events to a listener on every zone.
//
// BM_FixedStep/0: crates may sleep once they rest, as they do in play.
// BM_FixedStep/1: no crate ever sleeps (the worst case: every crate in contact every step).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/physics_harness.hpp"

namespace {

namespace tt = trackbed::testing;
using namespace trackbed::engine;

// Counts what a task zone would hear, so that delivery is part of the cost.
class ZoneCounter : public Component {
  public:
    static inline long events = 0;
    void on_trigger_enter(physics::Collider&) override { ++events; }
    void on_trigger_stay(physics::Collider&) override { ++events; }
    void on_trigger_exit(physics::Collider&) override { ++events; }
};

struct Site {
    tt::Sim sim;
    explicit Site(bool can_sleep) {
        Log::set_echo(false);
        World& w = sim.world();
        tt::make_ground(w, 0.0f, 0.0f, 400.0f);
        // 200 crates on a 20 x 10 grid, 3 m apart; every tenth one sits on its neighbour's top.
        for (int i = 0; i < 200; ++i) {
            const float x = -30.0f + 3.0f * static_cast<float>(i % 20);
            const float z = -15.0f + 3.0f * static_cast<float>(i / 20);
            const float y = (i % 10 == 9) ? 1.5f : 0.5f;
            const Vec3 at = (i % 10 == 9) ? Vec3(x - 3.0f, y, z) : Vec3(x, y, z);
            GameObject* crate = tt::make_box_body(w, "Crate" + std::to_string(i), at, 20.0f);
            crate->get_component<physics::RigidBody>()->can_sleep = can_sleep;
        }
        // 50 zones of 4 x 2 x 4 m on a 10 x 5 grid over the crates.
        for (int i = 0; i < 50; ++i) {
            const float x = -30.0f + 6.0f * static_cast<float>(i % 10);
            const float z = -15.0f + 6.0f * static_cast<float>(i / 10);
            tt::make_zone(w, "Zone" + std::to_string(i), Vec3(x, 1, z), Vec3(4, 2, 4), "park")
                ->add_component<ZoneCounter>();
        }
        // 4 vehicles circling around and through the crates.
        for (int i = 0; i < 4; ++i) {
            auto* v = tt::make_vehicle(w, "Vehicle" + std::to_string(i), Vec3(-40.0f + 25.0f * i, 0, -25.0f));
            v->set_inputs(0.6f, 0.0f, i % 2 ? 0.5f : -0.5f);
        }
        sim.seconds(3.0);  // settle and get going
    }
};

void BM_FixedStep(benchmark::State& state) {
    Site site(state.range(0) == 0);
    World& w = site.sim.world();
    physics::PhysicsWorld& p = physics::physics(w);
    ZoneCounter::events = 0;
    for (auto _ : state) p.fixed_step(w, 0.02f);
    state.counters["bodies"] = p.body_count();
    state.counters["colliders"] = p.collider_count();
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(ZoneCounter::events) /
                                                       static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
