/*
 * Steps the world by a constant real frame time until a bound, the hook or a quit request ends the
 * run; each check comes before the step, so a bound of 0 runs no frame.
 */
#include "engine/frontend/headless/headless_loop.hpp"

#include "engine/platform/application.hpp"

namespace trackbed::engine::frontend::headless {

HeadlessResult run(World& world, const HeadlessOptions& o) {
    HeadlessResult result;
    long& frames = result.frames;
    double clock = 0;  // game time, or real time while frozen
    for (;;) {
        if (o.frames && frames >= *o.frames) break;
        // The slack absorbs rounding in the summed frame times: a clock at 0.9999999 meets a bound
        // of 1 without one more frame.
        if (o.seconds && clock + 1e-6 >= *o.seconds) break;
        if (frames >= o.max_frames) {
            result.stopped_at_guard = true;
            break;
        }
        if (auto* app = world.find_service<platform::Application>(); app && app->quit_requested()) break;
        if (o.before_frame && !o.before_frame(world)) break;
        world.step(o.frame_seconds);
        const Time& t = world.time_state();
        clock += t.time_scale > 0 ? t.delta_time : t.unscaled_delta_time;
        ++frames;
    }
    return result;
}

}  // namespace trackbed::engine::frontend::headless
