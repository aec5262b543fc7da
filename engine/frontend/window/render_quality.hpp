// What the graphics quality level buys in the 3D view. A software renderer pays for every shaded
// pixel and every shadow-map tap, so the lower levels draw fewer pixels and simpler shadows; the
// lowest draws none. Pure numbers, so they are tested without a window.
#pragma once

#include <string_view>
#include <vector>

namespace trackbed::engine::frontend::window {

struct RenderQuality {
    // Shadow-map taps per shaded pixel: 0 (no shadow pass at all), 1 (hard edges) or 4 (soft edges),
    // each a filtered 2x2 compare.
    int shadow_taps = 4;
    int shadow_size = 2048;       // texels along each side of the shadow map
    float shadow_radius = 45.0f;  // metres of the view around the camera that cast shadows
    // The 3D view is drawn at this fraction of the window's pixels each way and scaled up; the
    // interface is always drawn at full size.
    float render_scale = 1.0f;
    bool operator==(const RenderQuality&) const = default;
};

// For the application's quality level `level` of `level_count` (lowest first; the game's settings
// offer the lowest, the middle and the second highest of six). Out-of-range levels are clamped.
RenderQuality render_quality_for(int level, int level_count);

// What a mission's frame at each level costs as a multiple of the level below's, level 0 first (the
// first entry is level 1 over level 0), about the lower end of what bench/window_bench measured on two
// and four cores of a software renderer (level 5's is a guess): AUTO's guess before it has drawn a
// level (adaptive_quality).
// Shading scales with the pixels drawn, so a level that draws many more pixels, or adds the shadow
// pass, costs more than one that grows the view a little.
std::vector<double> quality_step_guesses(int level_count);

// True for the GL renderer names of drivers that draw on the CPU (Mesa's llvmpipe and softpipe, the
// old swrast, and SwiftShader, which a browser without a usable GPU draws WebGL with), where every pixel
// and every draw call costs the processor the game also runs on.
bool is_software_renderer(std::string_view gl_renderer);
// The level a run on `gl_renderer` starts at when the player has chosen none: on a software renderer
// the level that holds 60 frames a second in a mission on two cores, otherwise `default_level`.
int starting_quality_level(std::string_view gl_renderer, int default_level, int level_count);

}  // namespace trackbed::engine::frontend::window
