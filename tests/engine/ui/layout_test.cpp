// Interface layout: element rectangles from anchors, pivots, sizes and parent scales in the 1920 x 1080
// reference space (y down), and the window mapping that letterboxes that space into windows of other
// shapes so that a click on a pixel reaches the element drawn there.
#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/reference_layout.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/ui_harness.hpp"

namespace trackbed::engine::ui {
namespace {

// Compares element rectangles worked out by hand with what rect() and rect_of report, then checks
// the window mapping that ReferenceLayout::fit produces in both directions. The last test joins
// the two halves: a button's rectangle is mapped to window pixels, and points near its corner are
// mapped back and given to the event system. Coordinates go through float arithmetic, so most
// comparisons allow kTol, a thousandth of a unit.
constexpr float kTol = 1e-3f;

void expect_rect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, kTol) << label;
    EXPECT_NEAR(got.y, want.y, kTol) << label;
    EXPECT_NEAR(got.width, want.width, kTol) << label;
    EXPECT_NEAR(got.height, want.height, kTol) << label;
}

struct Placement {
    const char* label;
    Vec2 anchor_min, anchor_max, position, size, pivot;
    Rect want;
};

TEST(RectLayout, PlacesElementsInTheCanvasByAnchorsPivotAndSize) {
    // Size is added to the span between the anchors. Stretched from (0,0) to (1,1) that span is
    // 1920 x 1080, so a size of (-40,-20) gives 1880 x 1060, and the centred pivot leaves margins
    // of 20 and 10. Where both anchors coincide the span is zero and the size stands alone.
    const Placement cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}, {860, 490, 200, 100}},
        {"top-left corner, y down", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {10, 20, 100, 50}},
        {"bottom-right corner", {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1, 1}, {1810, 970, 100, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0.5f, 0.5f}, {20, 10, 1880, 1060}},
        {"bottom strip", {0, 1}, {1, 1}, {0, 0}, {0, 120}, {0.5f, 1}, {0, 960, 1920, 120}},
    };
    testing::Sim sim;
    World& w = sim.world();
    GameObject* canvas = w.create_object("Canvas");
    canvas->add_component<Canvas>();
    for (const Placement& c : cases) {
        GameObject* o = w.create_object(c.label, canvas);
        auto* rt = o->add_component<RectTransform>();
        rt->anchor_min = c.anchor_min;
        rt->anchor_max = c.anchor_max;
        rt->anchored_position = c.position;
        rt->size_delta = c.size;
        // The pivot is the point of the element that lands on anchor plus position. For the
        // bottom-right case that point is (1920 - 10, 1080 - 10), and pivot (1,1) puts the
        // element's far corner there, so it starts at (1910 - 100, 1070 - 100) = (1810, 970).
        rt->pivot = c.pivot;
        // No frame runs between setting the fields and reading the rectangle, so rect() has to
        // follow the fields at once.
        expect_rect(rt->rect(), c.want, c.label);
    }
}

TEST(RectLayout, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
    testing::Sim sim;
    World& w = sim.world();
    GameObject* canvas = w.create_object("Canvas");
    canvas->add_component<Canvas>();
    GameObject* panel = w.create_object("Panel", canvas);
    panel->add_component<RectTransform>()->place({0, 0}, {100, 100}, {400, 200});
    GameObject* corner = w.create_object("Corner", panel);
    auto* crt = corner->add_component<RectTransform>();
    // The first argument of place acts as anchor and pivot alike. The panel's right edge is at 100
    // + 400 = 500, the child's own right edge is put there, and so its x is 500 - 50 = 450.
    crt->place({1, 0}, {0, 0}, {50, 50});
    GameObject* plain = w.create_object("Plain", panel);  // no RectTransform: fills its parent

    expect_rect(crt->rect(), {450, 100, 50, 50}, "child at the parent's top-right");
    expect_rect(rect_of(*plain), {100, 100, 400, 200}, "object without a RectTransform");

    // A popup scaled to half about its pivot (its top-left here) takes its children with it.
    panel->transform().set_local_scale({0.5f, 0.5f, 1});
    expect_rect(rect_of(*panel), {100, 100, 200, 100}, "scaled panel");
    // The panel's right edge has moved to 100 + 200 = 300 and the child is halved to 25, so it
    // starts at 300 - 25 = 275.
    expect_rect(crt->rect(), {275, 100, 25, 25}, "child of the scaled panel");
    // layout_size is the size before any scale, so the parent's 0.5 must not show in it.
    EXPECT_NEAR(crt->layout_size().x, 50, kTol);

    // Scaled to nothing (a popup before its tween), it has no area and cannot be hit.
    panel->transform().set_local_scale({0, 0, 1});
    EXPECT_TRUE(rect_of(*panel).empty());
}

// Scale is window pixels per reference unit, and offset is where the reference origin lands in the
// window. The click test leaves both empty because it takes the mapping from fit itself.
struct WindowCase {
    const char* label;
    float width, height;
    float scale;
    Vec2 offset;
};

TEST(ReferenceLayout, LetterboxesTheReferenceAreaAndMapsPixelsBack) {
    // The smaller of the two window ratios wins, so that the whole area fits. For 1024 x 768 the
    // ratios are 0.533 and 0.711; at 0.533 the area is 576 pixels high, which leaves (768 - 576) /
    // 2 = 96 above and below.
    const WindowCase cases[] = {
        {"16:9", 1280, 720, 2.0f / 3.0f, {0, 0}},
        {"4:3, bars above and below", 1024, 768, 1024.0f / 1920.0f, {0, 96}},
        {"21:9, bars at the sides", 2560, 1080, 1.0f, {320, 0}},
    };
    for (const WindowCase& c : cases) {
        const ReferenceLayout l = ReferenceLayout::fit(c.width, c.height);
        EXPECT_NEAR(l.scale, c.scale, 1e-6f) << c.label;
        EXPECT_NEAR(l.offset.x, c.offset.x, kTol) << c.label;
        EXPECT_NEAR(l.offset.y, c.offset.y, kTol) << c.label;
        // The safe area is 16:9, centred, touching two opposite window edges.
        const Rect safe = l.safe_area();
        EXPECT_NEAR(safe.width / safe.height, 16.0f / 9.0f, 1e-4f) << c.label;
        // Twice the margin plus the size equals the window only when both margins are the same,
        // which is how centring is checked: 96 * 2 + 576 = 768 for the 4:3 window's height.
        EXPECT_NEAR(safe.x * 2 + safe.width, c.width, kTol) << c.label;
        EXPECT_NEAR(safe.y * 2 + safe.height, c.height, kTol) << c.label;
        for (const Vec2 p : {Vec2{0, 0}, Vec2{1920, 1080}, Vec2{960, 540}, Vec2{123.5f, 987.25f}}) {
            const Vec2 back = l.to_reference(l.to_window(p));
            EXPECT_NEAR(back.x, p.x, kTol) << c.label;
            EXPECT_NEAR(back.y, p.y, kTol) << c.label;
        }
        // A pixel in a bar lies outside the reference area.
        if (c.offset.x > 0) {
            // One pixel left of the area must come out negative instead of being clamped to 0, or
            // a click in a bar would land on an element at the edge. In the 21:9 window that is
            // (319 - 320) / 1 = -1.
            EXPECT_LT(l.to_reference({c.offset.x - 1, c.height / 2}).x, 0) << c.label;
        }
        if (c.offset.y > 0) {
            EXPECT_LT(l.to_reference({c.width / 2, c.offset.y - 1}).y, 0) << c.label;
        }
    }
    EXPECT_EQ(ReferenceLayout::fit(0, 600).scale, 0.0f);
    // With a scale of 0 no reference point can be recovered by dividing, so the answer has to fall
    // outside the reference rectangle; otherwise a click in a window without width could hit
    // something.
    EXPECT_FALSE(kReferenceRect.contains(ReferenceLayout::fit(0, 600).to_reference({5, 5})));
}

TEST(ReferenceLayout, AClickOnThePixelsOfAButtonReachesThatButton) {
    testing::Sim sim;
    testing::register_ui_test_types();
    sim.use_fixture({"S"}, {{"S", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Corner", "components": [
                {"type": "RectTransform", "anchor_min": [1, 1], "anchor_max": [1, 1], "pivot": [1, 1],
                 "anchored_position": [-20, -20], "size_delta": [160, 90]},
                {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]}]}]},
        {"name": "Logic", "components": [{"type": "UiProbe"}]}]})"}});
    World& w = sim.world();
    EventSystem& events = event_system(w);
    GameObject* corner = w.find("/Canvas/Corner");
    auto* probe = w.find("/Logic")->get_component<testing::UiProbe>();
    const WindowCase windows[] = {
        {"16:9", 1280, 720, 0, {}}, {"4:3", 1024, 768, 0, {}}, {"21:9", 2560, 1080, 0, {}}};
    for (const WindowCase& c : windows) {
        const ReferenceLayout l = ReferenceLayout::fit(c.width, c.height);
        // From here the points are window pixels. One pixel is 1920 / 1024 = 1.875 reference units
        // in the 4:3 window, so the tests just inside and outside the corner leave little room for
        // a wrong scale or offset.
        const Rect drawn = l.to_window(rect_of(*corner));
        // Just inside the drawn corner, and just outside it.
        const Vec2 inside{drawn.right() - 1, drawn.bottom() - 1};
        const Vec2 outside{drawn.right() + 1, drawn.bottom() + 1};
        EXPECT_EQ(events.hit_test(l.to_reference(inside)), corner) << c.label;
        EXPECT_EQ(events.hit_test(l.to_reference(outside)), nullptr) << c.label;
        // The probe is shared by all three windows, so its record is emptied before each click.
        probe->calls.clear();
        events.pointer_down(0, l.to_reference(inside));
        events.pointer_up(0, l.to_reference(inside));
        EXPECT_EQ(probe->calls, std::vector<std::string>{"Hit"}) << c.label;
    }
}

}  // namespace
}  // namespace trackbed::engine::ui
