// The screen the interface is shown on and what the platform draws over it. The window front-end
// reports its size in a Screen service; without one (headless, tests) the interface fills a 1920 x 1080
// screen. Ad banners are drawn by the platform in window pixels, sized by their network in points, so
// the part of the reference area they cover depends on the window's shape: covered_areas() is the one
// place that works it out, for hit testing, replays, the ad painter and the layout test alike.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/ui/reference_layout.hpp"

namespace trackbed::engine::ui {

struct Screen {
    Vec2 size{kReferenceWidth, kReferenceHeight};  // window units (pixels at a scale of 1)
};

// The world's screen size: its Screen service's, else 1920 x 1080.
Vec2 screen_size(const World& world);

// Window pixels per point: a landscape phone's short side is about 360 points, and a window is treated
// the same way (1080 pixels tall: 3 pixels per point).
float pixels_per_point(Vec2 window);

// Where the platform draws a banner or medium rectangle in a window of this size (window pixels, origin
// top left): its network's size in points, at its position on the window's edges or centre.
Rect banner_window_rect(const services::BannerState& banner, Vec2 window);

// A part of the reference area that something drawn over the interface hides, in reference units.
struct CoveredArea {
    Rect rect;
    std::string what;  // "the banner ad 'unit'"
};

// What the visible, loaded banners and medium rectangles of the world's ad network hide of the
// reference area on the world's screen (or on a screen of `window` size). Empty without an ad network.
std::vector<CoveredArea> covered_areas(const World& world);
std::vector<CoveredArea> covered_areas(const World& world, Vec2 window);

}  // namespace trackbed::engine::ui
