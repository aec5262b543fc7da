// Frame time of the window front-end on whatever display is there (Xvfb with Mesa's llvmpipe in CI),
// split into simulation, scene drawing and interface painting, for the main menu, a mission while it
// plays (level 1) and the demo scene. Run under a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/window_bench
// Xvfb draws with Mesa's software renderer on the CPU's cores, so other load on the machine shows in
// the scene and interface figures.
//
// Also a driver to try the window by hand before the command line offers it:
//   window_bench --play [--scene NAME] [--content DIR] [--data-dir DIR] [--screenshot FILE --after S]
//                [--record] [--size WxH] [--fullscreen] [--overlay] [--quality LEVEL] [--mission]
//                [--fixed-step]
// (--mission: level 1 as the benchmark plays it, objective confirmed, driving forwards; --fixed-step:
// 1/60 s of game time a frame, so that screenshots taken before and after a change show the same moment)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/frontend/window/window_frontend.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/session.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"

namespace {
namespace window = trackbed::engine::frontend::window;
using trackbed::engine::World;

constexpr int kWarmUpFrames = 60;    // shaders, the font atlas, the first shadow map, the mission's start
constexpr int kSettleFrames = 1800;  // time for the window's AUTO level to settle

// A mission is measured while it plays: level 1 of mode 1 (the keys the level selection stores), its
// objective confirmed, the truck driving forwards (by a player who has seen its controls card, which
// would freeze the mission).
constexpr const char* kObjectiveOk = "/DialogCanvas/ObjectiveDialog/Panel/OKButton";

// Confirms the objective and drives forwards from the fifth frame on (the first frames build the level).
void start_driving(World& w, long frame) {
    if (frame != 5) return;
    if (auto* ok = w.find(kObjectiveOk)) {
        if (auto* b = ok->get_component<trackbed::engine::ui::Button>()) b->click();
    }
    if (auto* in = w.find_service<trackbed::engine::platform::Input>())
        in->press(trackbed::engine::platform::Key::W);
}

// `quality`: the application's quality level for the run (-1: none asked for, so the level a player
// without a stored choice starts at: the settings' default, or lower on a software renderer).
// `split`: wait for the renderer after the scene and after the interface (glFinish), so that each part's
// time is its own; without, frame_ms is the frame as a player gets it (the parts then overlap).
void BM_WindowFrame(benchmark::State& state, const std::string& scene, int quality, bool split, int warm_up) {
    std::string why;
    if (!window::display_available(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    trackbed::testing::Sim sim;
    sim.use_content();
    const bool mission = scene == "GamePlay";
    if (mission) {
        sim.prefs().set_int(trackbed::game::ProgressKeys::TrainCurrentMode, 1);
        sim.prefs().set_int(trackbed::game::ProgressKeys::C_Level, 1);
    }
    sim.load_scene(scene);
    if (mission) trackbed::testing::mark_controls_cards_seen(sim.world());
    double sim_ms = 0, scene_ms = 0, ui_ms = 0, paint_ms = 0, ui_calls = 0, frame_ms = 0, steps = 0,
           calls = 0;
    // CPU time of every thread (the software renderer's included): on a busy machine the work done
    // per frame is steadier than the time it took.
    auto cpu_ms = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
                static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0);
    };
    double cpu_start = 0;
    long measured = 0, frame = 0;
    window::WindowOptions o;
    o.vsync = false;
    o.exact_timing = split;
    o.before_frame = [&](World& w) {
        ++frame;
        if (auto* app = w.find_service<trackbed::engine::platform::Application>(); app && quality >= 0)
            app->set_quality_level(quality);
        if (mission) start_driving(w, frame);
        return frame <= warm_up || state.KeepRunning();
    };
    o.frame_timing = [&](const window::FrameTiming& t) {
        if (frame <= warm_up) {
            cpu_start = cpu_ms();
            return;
        }
        sim_ms += t.simulation_ms;
        scene_ms += t.scene_ms;
        ui_ms += t.interface_ms;
        paint_ms += t.interface_paint_ms;
        ui_calls += t.interface_draw_calls;
        frame_ms += t.frame_ms;
        steps += t.fixed_steps;
        calls += t.draw_calls;
        ++measured;
    };
    const int code = window::run(sim.world(), o);
    if (code != 0) {
        state.SkipWithError("the window did not run");
        return;
    }
    const double n = measured > 0 ? static_cast<double>(measured) : 1.0;
    state.counters["simulation_ms"] = sim_ms / n;
    state.counters["scene_ms"] = scene_ms / n;
    state.counters["interface_ms"] = ui_ms / n;
    state.counters["paint_ms"] = paint_ms / n;  // of the interface, building its draw lists
    state.counters["ui_calls"] = ui_calls / n;
    state.counters["frame_ms"] = frame_ms / n;
    state.counters["fixed_steps"] = steps / n;
    state.counters["draw_calls"] = calls / n;
    state.counters["cpu_ms"] = (cpu_ms() - cpu_start) / n;
    state.counters["nproc"] = static_cast<double>(std::thread::hardware_concurrency());
    // The level the run drew at: without one asked for, what the window's frames settled at (AUTO).
    if (const auto* app = sim.world().find_service<trackbed::engine::platform::Application>())
        state.counters["quality"] = app->quality_level();
}

int play(int argc, char** argv) {
    std::string scene, content = TRACKBED_CONTENT_DIR, data;
    window::WindowOptions o;
    bool record = false, drive = false;
    int quality = -1;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "window_bench: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--scene")
            scene = next();
        else if (a == "--content")
            content = next();
        else if (a == "--data-dir")
            data = next();
        else if (a == "--screenshot")
            o.screenshot_path = next();
        else if (a == "--after")
            o.screenshot_after = std::stod(next());
        else if (a == "--record")
            record = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--overlay")
            o.overlay = true;
        else if (a == "--quality")
            quality = std::stoi(next());
        else if (a == "--mission")
            drive = true;
        else if (a == "--fixed-step")
            o.fixed_step = 1.0f / 60.0f;
        else if (a == "--size") {
            const std::string v = next();
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2) {
                std::cerr << "window_bench: --size needs WxH, got '" << v << "'\n";
                return 2;
            }
        } else {
            std::cerr << "window_bench: unknown option '" << a << "'\n";
            return 2;
        }
    }
    if (record) o.record = [](std::string_view line) { std::cout << line << std::endl; };
    trackbed::testing::TempDir temp;
    World world;
    try {
        trackbed::game::provide_services(
            world, {content, data.empty() ? temp.path() : std::filesystem::path(data), nullptr});
        if (drive) {
            auto& prefs = *world.find_service<trackbed::engine::prefs::Store>();
            prefs.set_int(trackbed::game::ProgressKeys::TrainCurrentMode, 1);
            prefs.set_int(trackbed::game::ProgressKeys::C_Level, 1);
            if (scene.empty()) scene = "GamePlay";
        }
        auto c = trackbed::game::install_content(world, content);
        world.load_scene_now(scene.empty() ? c->build_list().front() : scene);
        if (drive) trackbed::testing::mark_controls_cards_seen(world);
    } catch (const std::exception& e) {
        std::cerr << "window_bench: " << e.what() << "\n";
        return 1;
    }
    long frame = 0;
    o.before_frame = [quality, drive, &frame](World& w) {
        ++frame;
        if (auto* app = w.find_service<trackbed::engine::platform::Application>(); app && quality >= 0)
            app->set_quality_level(quality);
        if (drive) start_driving(w, frame);
        return true;
    };
    return window::run(world, o);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--play") == 0) return play(argc, argv);
    // Each scene at the level a player starts at (counter "quality"); the mission also at levels 0 to 4,
    // once more without the waits that split the frame (its frame_ms is what a player gets), and once
    // after half a minute of such frames, at the level the window settled at ("settled").
    struct Run {
        const char* scene;
        int quality;
        bool split = true;
        int warm_up = kWarmUpFrames;
    };
    for (const Run r : {Run{"MainMenu", -1}, Run{"LevelSelection", -1}, Run{"GamePlay", -1},
                        Run{"GamePlay", 0}, Run{"GamePlay", 1}, Run{"GamePlay", 2}, Run{"GamePlay", 3},
                        Run{"GamePlay", 4}, Run{"GamePlay", -1, false},
                        Run{"GamePlay", -1, false, kSettleFrames}, Run{"Demo", -1}, Run{"Demo", 0}}) {
        std::string name = std::string("WindowFrame/") + r.scene;
        if (r.quality >= 0) name += "/quality" + std::to_string(r.quality);
        if (!r.split) name += "/unsplit";
        if (r.warm_up == kSettleFrames) name += "/settled";
        benchmark::RegisterBenchmark(name.c_str(), BM_WindowFrame, std::string(r.scene), r.quality, r.split,
                                     r.warm_up)
            ->Iterations(240)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
