// The offline ad network's ads as the window shows them: visible banners and medium rectangles at their
// positions, and the full-screen ad (interstitial, app-open, rewarded) as a card over everything with a
// close button and a "visit" button. While the card is up it takes every pointer.
#pragma once

#include <imgui.h>

#include "engine/core/world.hpp"
#include "engine/ui/reference_layout.hpp"

namespace trackbed::engine::frontend::window {

class UiPainter;

class AdCard {
  public:
    // Reference rectangles of the card's parts (fixed, so that tests and players find them).
    static constexpr ui::Rect kPanel{260, 150, 1400, 780};
    static constexpr ui::Rect kClose{1700, 40, 150, 150};
    static constexpr ui::Rect kVisit{760, 740, 400, 120};

    // A full-screen ad is on screen (pointers go to the card, not to the interface).
    bool covering(const World& world) const;

    void paint(World& world, ImDrawList* list, const ui::ReferenceLayout& layout,
               const UiPainter& painter) const;

    // What a release did.
    enum class Acted { Nothing, Closed, Visited };

    // Pointer press and release at a reference point. pointer_down: true when the card took the
    // pointer. A release on the part that was pressed acts: close -> close_showing(), visit ->
    // click_showing().
    bool pointer_down(World& world, Vec2 point);
    Acted pointer_up(World& world, Vec2 point);
    // Escape or the back button: closes the ad on screen; true when there was one.
    bool close(World& world);

  private:
    enum class Part { None, Close, Visit, Card };
    static Part part_at(Vec2 point);
    Part pressed_ = Part::None;
};

}  // namespace trackbed::engine::frontend::window
