/*
 * Works out which parts of the reference area the ad banners hide. Each banner goes from points to
 * window pixels through pixels_per_point() and its position, then through the fitted
 * ReferenceLayout into reference units, where it is cut to the reference rectangle. Nothing is
 * kept between calls, so a result holds only for the banners and window size it was made from.
 */
#include "engine/ui/screen.hpp"

#include <algorithm>

namespace trackbed::engine::ui {

using services::BannerPosition;

Vec2 screen_size(const World& world) {
    if (const Screen* s = world.find_service<Screen>()) return s->size;
    return {kReferenceWidth, kReferenceHeight};
}

float pixels_per_point(Vec2 window) {
    // The shorter side counts whichever way the window is turned: 1280 x 720 and 720 x 1280 both
    // give 2. A negative side gives 0, not a negative scale.
    return std::max(0.0f, std::min(window.x, window.y)) / 360.0f;
}

Rect banner_window_rect(const services::BannerState& b, Vec2 window) {
    const float ppp = pixels_per_point(window);
    const float w = b.size.width * ppp, h = b.size.height * ppp;
    // A banner wider than the window gets negative offsets: in a 1080 x 1920 window 728 points are
    // 2184 pixels, so centre_x is -552. covered_areas() cuts off the overhang.
    const float left = 0, centre_x = (window.x - w) / 2, right = window.x - w;
    const float top = 0, centre_y = (window.y - h) / 2, bottom = window.y - h;
    switch (b.position) {
        case BannerPosition::TopLeft:
            return {left, top, w, h};
        case BannerPosition::TopCenter:
            return {centre_x, top, w, h};
        case BannerPosition::TopRight:
            return {right, top, w, h};
        case BannerPosition::Centered:
            return {centre_x, centre_y, w, h};
        case BannerPosition::CenterLeft:
            return {left, centre_y, w, h};
        case BannerPosition::CenterRight:
            return {right, centre_y, w, h};
        case BannerPosition::BottomLeft:
            return {left, bottom, w, h};
        case BannerPosition::BottomCenter:
            return {centre_x, bottom, w, h};
        case BannerPosition::BottomRight:
            return {right, bottom, w, h};
    }
    return {centre_x, top, w, h};
}

std::vector<CoveredArea> covered_areas(const World& world) {
    return covered_areas(world, screen_size(world));
}

std::vector<CoveredArea> covered_areas(const World& world, Vec2 window) {
    std::vector<CoveredArea> out;
    const auto* ads = world.find_service<services::AdMediation>();
    if (!ads) return out;
    const ReferenceLayout layout = ReferenceLayout::fit(window.x, window.y);
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (!(layout.scale > 0)) return out;
    for (const services::BannerState& b : ads->banners()) {
        if (!b.visible || !b.loaded) continue;
        const Rect px = banner_window_rect(b, window);
        const Vec2 a = layout.to_reference(px.min()), z = layout.to_reference(px.max());
        const Rect area = Rect{a.x, a.y, z.x - a.x, z.y - a.y}.intersect(kReferenceRect);
        // A banner wholly in the margins outside the reference area hides nothing of it.
        if (area.empty()) continue;
        const char* kind =
            b.format == services::AdFormat::MediumRectangle ? "the medium rectangle ad '" : "the banner ad '";
        out.push_back({area, kind + b.ad_unit + "'"});
    }
    return out;
}

}  // namespace trackbed::engine::ui
