/*
 * Draws the ads that the AdMediation service reports and turns a pointer's press and release into
 * calls on that service. The ads' own state lives in the service and is asked for afresh on each
 * call; the card itself keeps just the part that was pressed. A press stores that part, painting
 * darkens the matching button, and the release compares it with the part then under the pointer
 * before acting. Pointer positions are in reference units, while painting converts to window
 * pixels.
 */
#include "engine/frontend/window/ad_card.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/frontend/window/icons.hpp"
#include "engine/frontend/window/ui_painter.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/ui/screen.hpp"

namespace trackbed::engine::frontend::window {
namespace {

using services::AdFormat;

ImVec2 v2(Vec2 v) {
    return {v.x, v.y};
}

const char* format_title(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "Advertisement";
        case AdFormat::AppOpen:
            return "Welcome back - advertisement";
        case AdFormat::Rewarded:
            return "Rewarded video";
        default:
            return "Advertisement";
    }
}

}  // namespace

// A world without the ad service counts as one with no ad, so the pointer methods and close() can
// fetch the service without a check once this has returned true.
bool AdCard::covering(const World& world) const {
    const auto* ads = world.find_service<services::AdMediation>();
    return ads && ads->showing().has_value();
}

// Anything outside the two buttons is Card, even points beyond kPanel, so this never returns None.
// The close button itself lies right of the panel: kPanel ends at x = 260 + 1400 = 1660 and kClose
// begins at 1700.
AdCard::Part AdCard::part_at(Vec2 p) {
    if (kClose.contains(p)) return Part::Close;
    if (kVisit.contains(p)) return Part::Visit;
    return Part::Card;
}

bool AdCard::pointer_down(World& world, Vec2 point) {
    if (!covering(world)) {
        pressed_ = Part::None;
        return false;
    }
    // Taken wherever it lands, so a press on the bare backdrop does not reach the game beneath.
    pressed_ = part_at(point);
    return true;
}

AdCard::Acted AdCard::pointer_up(World& world, Vec2 point) {
    // Cleared before the early returns, so one press can serve one release at most, whatever
    // became of the ad in between.
    const Part pressed = pressed_;
    pressed_ = Part::None;
    if (!covering(world)) return Acted::Nothing;  // the press belonged to a card now gone
    auto& ads = world.service<services::AdMediation>();
    // Both ends must be on the same button, so sliding off cancels: a press at (1750, 100)
    // released at (900, 800) went from Close to Visit and does nothing.
    if (pressed == Part::Close && part_at(point) == Part::Close) {
        ads.close_showing();
        return Acted::Closed;
    }
    if (pressed == Part::Visit && part_at(point) == Part::Visit) {
        ads.click_showing();
        return Acted::Visited;
    }
    return Acted::Nothing;
}

bool AdCard::close(World& world) {
    // Forgets a press still held, so its later release cannot act on another ad that has come up
    // meanwhile.
    pressed_ = Part::None;
    if (!covering(world)) return false;
    world.service<services::AdMediation>().close_showing();
    return true;
}

// The order of drawing is the stacking order: banners first, then the backdrop, panel and buttons
// over them.
void AdCard::paint(World& world, ImDrawList* dl, const ui::ReferenceLayout& layout,
                   const UiPainter& painter) const {
    const auto* ads = world.find_service<services::AdMediation>();
    if (!ads) return;
    const float s = layout.scale;
    for (const services::BannerState& b : ads->banners()) {
        if (!b.visible || !b.loaded) continue;
        const ui::Rect r = ui::banner_window_rect(b, layout.window);
        const services::AdColour c = b.background;
        // An alpha of 0 picks the dark default fill; any alpha above 0 is used as given.
        const ImU32 bg =
            c.a > 0 ? ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}) : IM_COL32(34, 38, 46, 235);
        dl->AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, bg);
        dl->AddRect({r.x, r.y}, {r.right(), r.bottom()}, IM_COL32(255, 255, 255, 90), 0, 0,
                    std::max(1.0f, 2 * s));
        painter.text(dl, "Ad  \xC2\xB7  " + b.ad_unit, {r.x, r.y}, {r.right(), r.bottom()}, 40 * s,
                     IM_COL32(235, 235, 235, 255), 0.5f, 0.5f, false, false);
    }

    const std::optional<services::ShownAd> shown = ads->showing();
    if (!shown) return;
    // The card covers the whole window, bars included: a full-screen ad hides the game.
    dl->AddRectFilled({0, 0}, v2(layout.window), IM_COL32(8, 10, 14, 235));
    // The offsets below are reference units times `s`, measured from the panel's top. The rows
    // must stay clear of kVisit, which starts 740 - 150 = 590 units down; the status line ends at
    // 565.
    const ui::Rect panel = layout.to_window(kPanel);
    dl->AddRectFilledMultiColor({panel.x, panel.y}, {panel.right(), panel.bottom()},
                                IM_COL32(52, 88, 160, 255), IM_COL32(90, 60, 150, 255),
                                IM_COL32(150, 70, 110, 255), IM_COL32(40, 120, 150, 255));
    painter.text(dl, format_title(shown->format), {panel.x, panel.y + 40 * s},
                 {panel.right(), panel.y + 140 * s}, 72 * s, IM_COL32(255, 255, 255, 255), 0.5f, 0.5f, true,
                 false);
    painter.text(dl, shown->ad_unit, {panel.x, panel.y + 150 * s}, {panel.right(), panel.y + 200 * s}, 30 * s,
                 IM_COL32(225, 225, 240, 200), 0.5f, 0.5f, false, false);
    const float cx = panel.x + panel.width / 2, cy = panel.y + 370 * s, r = 130 * s;
    dl->AddCircleFilled({cx, cy}, r, IM_COL32(255, 255, 255, 60), 48);
    // The icon's half side is 0.7 of the radius, so its corners lie about 0.99 r from the centre,
    // just within the disc.
    draw_icon(dl, "play", {cx - r * 0.7f, cy - r * 0.7f}, {cx + r * 0.7f, cy + r * 0.7f},
              IM_COL32(255, 255, 255, 235));

    std::string status;
    if (shown->format == AdFormat::Rewarded) {
        // Rounded up, so 4.2 seconds left reads "5 s" and 0.3 reads "1 s"; "0 s" cannot appear,
        // since nothing left takes the other branch.
        const double left = shown->watch_seconds - shown->shown_seconds;
        status = shown->reward_granted || left <= 0
                     ? "Reward earned - you can close the video"
                     : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    } else {
        status = "Tap the cross or press Esc to return to the game";
    }
    painter.text(dl, status, {panel.x, panel.y + 505 * s}, {panel.right(), panel.y + 565 * s}, 40 * s,
                 IM_COL32(255, 255, 255, 230), 0.5f, 0.5f, false, false);

    const ui::Rect visit = layout.to_window(kVisit);
    // Stays dark while the pointer slides off, because nothing updates the pressed part between
    // press and release.
    const bool visit_held = pressed_ == Part::Visit;
    dl->AddRectFilled({visit.x, visit.y}, {visit.right(), visit.bottom()},
                      visit_held ? IM_COL32(190, 150, 30, 255) : IM_COL32(250, 200, 50, 255), 24 * s);
    painter.text(dl, "Visit", {visit.x, visit.y}, {visit.right(), visit.bottom()}, 52 * s,
                 IM_COL32(30, 30, 30, 255), 0.5f, 0.5f, true, false);

    const ui::Rect close = layout.to_window(kClose);
    const ImVec2 cc{close.x + close.width / 2, close.y + close.height / 2};
    const bool close_held = pressed_ == Part::Close;
    // The disc's radius is 0.42 x 150 = 63 units, but the whole 150-unit square reacts to the
    // pointer.
    dl->AddCircleFilled(cc, close.width * 0.42f,
                        close_held ? IM_COL32(120, 120, 120, 255) : IM_COL32(235, 235, 235, 255), 40);
    draw_icon(dl, "close", {close.x + close.width * 0.25f, close.y + close.height * 0.25f},
              {close.right() - close.width * 0.25f, close.bottom() - close.height * 0.25f},
              IM_COL32(30, 30, 30, 255));
}

}  // namespace trackbed::engine::frontend::window
