#include "engine/frontend/window/render_quality.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace trackbed::engine::frontend::window {

RenderQuality render_quality_for(int level, int level_count) {
    const int last = std::max(level_count - 1, 0);
    level = std::clamp(level, 0, last);
    RenderQuality q;
    if (level == 0) {
        q.shadow_taps = 0;
        q.shadow_size = 0;
        q.shadow_radius = 0;
        q.render_scale = 0.5f;
    } else if (level == 1) {
        q.shadow_taps = 1;
        q.shadow_size = 1024;
        q.shadow_radius = 25.0f;
        q.render_scale = 0.6f;
    } else if (level == 2) {
        q.shadow_taps = 1;
        q.shadow_size = 1024;
        q.shadow_radius = 35.0f;
        q.render_scale = 0.7f;
    } else if (level == 3) {
        // One filtered compare on the larger map, farther out, on 80 % of the pixels each way (64 % of
        // the shading), upscaled: on a software renderer the soft filter's four compares and the full
        // view each cost about a third of level 2's frame again.
        q.shadow_taps = 1;
        q.render_scale = 0.8f;
    } else if (level == 4) {
        q.shadow_size = 3072;
        q.shadow_radius = 60.0f;
    } else {
        q.shadow_size = 4096;
        q.shadow_radius = 80.0f;
    }
    return q;
}

std::vector<double> quality_step_guesses(int level_count) {
    // 0 -> 1 adds the shadow pass and a tap per pixel, 3 -> 4 the soft filter and the full view; the
    // steps between grow the view by a tenth each way.
    static constexpr double kSteps[] = {1.5, 1.1, 1.2, 1.5, 1.25};
    const auto n =
        static_cast<std::size_t>(std::clamp(level_count - 1, 0, static_cast<int>(std::size(kSteps))));
    return {kSteps, kSteps + n};
}

bool is_software_renderer(std::string_view gl_renderer) {
    std::string name(gl_renderer);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

int starting_quality_level(std::string_view gl_renderer, int default_level, int level_count) {
    // Level 0 is the one that keeps a mission within 16.7 ms on two cores of llvmpipe at 1280x720
    // (bench/window_bench); every level with shadows is over it.
    if (is_software_renderer(gl_renderer)) return 0;
    return std::clamp(default_level, 0, std::max(level_count - 1, 0));
}

}  // namespace trackbed::engine::frontend::window
