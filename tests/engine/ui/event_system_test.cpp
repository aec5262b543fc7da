// Pointers on the interface: clicks routed through hit testing to bound operations (and refused for
// hidden, covered, disabled or non-interactable buttons), canvases in sort order, several pointers
// dragging sliders at once, the drive buttons and the steering wheel, and scrolling the level map.
#include "engine/ui/event_system.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_actions.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/ui_harness.hpp"

namespace trackbed::engine::ui {
namespace {

using Calls = std::vector<std::string>;

// Elements are placed by their centre from the canvas's top-left corner (reference units, y down).
const char* kScene = R"({"objects": [
  {"name": "Dialogs", "components": [{"type": "Canvas", "sort_order": 10}], "children": [
    {"name": "Modal", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [960, 100],
       "size_delta": [300, 100]},
      {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Say", "arg": "modal"}]}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Behind", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [960, 100],
       "size_delta": [300, 100]},
      {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Say", "arg": "behind"}]}]},
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [960, 540],
       "size_delta": [200, 100]},
      {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
       {"type": "Text", "text": "PLAY"}]}]},
    {"name": "Other", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [1300, 540],
       "size_delta": [200, 100]},
      {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick", "arg": 2}]}]},
    {"name": "Hidden", "active": false, "children": [{"name": "Button", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [300, 300],
       "size_delta": [100, 100]},
      {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]}]}]},
    {"name": "Locked", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [300, 600],
       "size_delta": [100, 100]},
      {"type": "Image"}, {"type": "Button", "interactable": false, "on_click": [{"target": "/Logic", "op": "Hit"}]}]},
    {"name": "Disabled", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [600, 600],
       "size_delta": [100, 100]},
      {"type": "Image"}, {"type": "Button", "enabled": false, "on_click": [{"target": "/Logic", "op": "Hit"}]}]},
    {"name": "Covered", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [1500, 300],
       "size_delta": [100, 100]},
      {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]}]},
    {"name": "Cover", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [1500, 300],
       "size_delta": [400, 400]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}]},
    {"name": "Bed", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [400, 900],
       "size_delta": [400, 40]},
      {"type": "Image"},
      {"type": "Slider", "min_value": -1, "max_value": 1, "on_value_changed": [{"target": "/Logic", "op": "Level"}]}]},
    {"name": "Gate", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [1400, 900],
       "size_delta": [400, 40]},
      {"type": "Image"},
      {"type": "Slider", "on_value_changed": [{"target": "/Logic", "op": "Pick", "arg": 7}]}]},
    {"name": "Race", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [1800, 700],
       "size_delta": [120, 120]},
      {"type": "Image"}, {"type": "DriveButton"}]},
    {"name": "Wheel", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "anchored_position": [200, 300],
       "size_delta": [240, 240]},
      {"type": "Image"}, {"type": "SteeringWheel", "max_angle": 120, "return_speed": 360}]}]},
  {"name": "Logic", "components": [{"type": "UiProbe"}]}
]})";

class Pointers : public ::testing::Test {
  protected:
    Pointers() {
        testing::register_ui_test_types();
        sim.use_fixture({"S"}, {{"S", kScene}});
        probe = sim.object("/Logic").get_component<testing::UiProbe>();
    }
    World& w() { return sim.world(); }
    EventSystem& events() { return event_system(w()); }
    Vec2 centre(const std::string& path) { return rect_of(sim.object(path)).center(); }
    void tap(Vec2 p, PointerId id = 0) {
        events().pointer_down(id, p);
        events().pointer_up(id, p);
    }
    testing::Sim sim;
    testing::UiProbe* probe = nullptr;
};

TEST_F(Pointers, AClickOnAButtonOrItsLabelCallsItsBindingAndSelectsIt) {
    EXPECT_TRUE(testing::click(w(), "/Canvas/Play"));
    EXPECT_EQ(probe->calls, Calls{"Hit"});
    EXPECT_EQ(events().selected(), &sim.object("/Canvas/Play"));

    // The label is drawn on top but lets the pointer through to the button.
    const Vec2 on_label = rect_of(sim.object("/Canvas/Play/Label")).min() + Vec2{5, 5};
    tap(on_label);
    EXPECT_EQ(probe->calls, (Calls{"Hit", "Hit"}));

    tap(centre("/Canvas/Other"));
    EXPECT_EQ(probe->calls.back(), "Pick 2");
    EXPECT_EQ(events().selected(), &sim.object("/Canvas/Other"));
    tap({5, 1075});  // empty space
    EXPECT_EQ(events().selected(), nullptr);
}

TEST_F(Pointers, HiddenCoveredDisabledAndLockedButtonsDoNotClick) {
    const struct {
        const char* path;
        const char* why;
    } cases[] = {
        {"/Canvas/Hidden/Button", "is hidden: '/Canvas/Hidden' is inactive"},
        {"/Canvas/Covered", "is covered by '/Canvas/Cover'"},
        {"/Canvas/Locked", "is not interactable"},
        {"/Canvas/Disabled", "its Button is disabled"},
        {"/Canvas/Nowhere", "no object at '/Canvas/Nowhere'"},
    };
    for (const auto& c : cases) {
        const ActionError error = ui::click(w(), c.path);
        ASSERT_TRUE(error.has_value()) << c.path;
        EXPECT_NE(error->find(c.why), std::string::npos) << *error;
        // A real pointer at the same place does not click either.
        if (GameObject* o = w().find(c.path)) tap(rect_of(*o).center());
    }
    EXPECT_TRUE(probe->calls.empty()) << probe->calls.front();
}

TEST_F(Pointers, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    events().pointer_down(0, centre("/Canvas/Play"));
    events().pointer_up(0, centre("/Canvas/Other"));
    EXPECT_TRUE(probe->calls.empty());

    // Leaving and coming back before the release still clicks.
    events().pointer_down(0, centre("/Canvas/Play"));
    events().pointer_move(0, centre("/Canvas/Other"));
    events().pointer_up(0, centre("/Canvas/Play"));
    EXPECT_EQ(probe->calls, Calls{"Hit"});

    // Hidden between press and release: no click.
    events().pointer_down(0, centre("/Canvas/Play"));
    sim.object("/Canvas/Play").set_active(false);
    events().pointer_up(0, centre("/Canvas/Play"));
    EXPECT_EQ(probe->calls, Calls{"Hit"});
}

TEST_F(Pointers, TheCanvasWithTheHigherSortOrderIsOnTopWhateverItsCreationOrder) {
    tap(centre("/Canvas/Behind"));
    EXPECT_EQ(probe->calls, Calls{"Say modal"});
    sim.object("/Dialogs").set_active(false);
    tap(centre("/Canvas/Behind"));
    EXPECT_EQ(probe->calls, (Calls{"Say modal", "Say behind"}));
}

TEST_F(Pointers, TwoPointersDragTwoSlidersAtOnce) {
    Slider* bed = sim.object("/Canvas/Bed").get_component<Slider>();
    Slider* gate = sim.object("/Canvas/Gate").get_component<Slider>();
    const Rect b = rect_of(sim.object("/Canvas/Bed"));
    const Rect g = rect_of(sim.object("/Canvas/Gate"));
    auto along = [](const Rect& r, float t) { return Vec2{r.x + r.width * t, r.center().y}; };

    events().pointer_down(1, along(b, 0.75f));  // bed -1..1: 0.5
    events().pointer_down(2, along(g, 0.25f));  // gate 0..1: 0.25
    EXPECT_FLOAT_EQ(bed->value(), 0.5f);
    EXPECT_FLOAT_EQ(gate->value(), 0.25f);

    // Each thumb keeps its own slider, even when it strays off it (sideways or past the end).
    events().pointer_move(1, along(b, 0.25f) + Vec2{0, 200});
    events().pointer_move(2, along(g, 1.5f));
    EXPECT_FLOAT_EQ(bed->value(), -0.5f);
    EXPECT_FLOAT_EQ(gate->value(), 1.0f);
    events().pointer_up(1, along(b, 0.0f));
    EXPECT_FLOAT_EQ(bed->value(), -1.0f);
    events().pointer_move(1, along(b, 1.0f));  // lifted: moving changes nothing
    EXPECT_FLOAT_EQ(bed->value(), -1.0f);
    events().pointer_up(2, along(g, 0.5f));
    EXPECT_FLOAT_EQ(gate->value(), 0.5f);

    // The bed's binding got each new value; the gate's fixed argument was passed on each change.
    EXPECT_EQ(probe->calls, (Calls{"Level 0.5", "Pick 7", "Level -0.5", "Pick 7", "Level -1", "Pick 7"}));
}

TEST_F(Pointers, ADriveButtonIsPressedWhileAPointerHoldsItOverIt) {
    DriveButton* race = sim.object("/Canvas/Race").get_component<DriveButton>();
    const Vec2 on = centre("/Canvas/Race");
    events().pointer_down(3, on);
    EXPECT_TRUE(race->is_pressed);
    events().pointer_move(3, on + Vec2{-300, 0});  // slid off
    EXPECT_FALSE(race->is_pressed);
    events().pointer_move(3, on);  // and back
    EXPECT_TRUE(race->is_pressed);

    // A second thumb on it: lifting one leaves it pressed.
    events().pointer_down(4, on + Vec2{10, 10});
    events().pointer_up(3, on);
    EXPECT_TRUE(race->is_pressed);
    events().pointer_up(4, on);
    EXPECT_FALSE(race->is_pressed);

    // Keys set the flag directly; frames with no pointer on the button leave it alone.
    race->is_pressed = true;
    sim.frames(3);
    EXPECT_TRUE(race->is_pressed);
    race->is_pressed = false;

    // Hidden while held: released.
    events().pointer_down(3, on);
    sim.object("/Canvas/Race").set_active(false);
    sim.frames(1);
    EXPECT_FALSE(race->is_pressed);
}

TEST_F(Pointers, TheWheelFollowsTheDraggingAngleAndSpringsBack) {
    SteeringWheel* wheel = sim.object("/Canvas/Wheel").get_component<SteeringWheel>();
    const Vec2 c = centre("/Canvas/Wheel");
    events().pointer_down(0, c + Vec2{100, 0});  // grabbed at 3 o'clock: no turn yet
    EXPECT_TRUE(wheel->held);
    EXPECT_FLOAT_EQ(wheel->value, 0.0f);
    events().pointer_move(0, c + Vec2{0, 100});  // to 6 o'clock: 90 degrees clockwise (right)
    EXPECT_NEAR(wheel->value, 0.75f, 1e-4f);
    events().pointer_move(0, c + Vec2{-100, 0});  // 180 degrees: past the 120-degree stop
    EXPECT_FLOAT_EQ(wheel->value, 1.0f);
    events().pointer_move(0, c + Vec2{0, 100});  // back 90: from the stop, not from where the finger was
    EXPECT_NEAR(wheel->value, 0.25f, 1e-4f);
    sim.frames(5);
    EXPECT_NEAR(wheel->value, 0.25f, 1e-4f) << "held wheels stay where the finger is";

    events().pointer_up(0, c + Vec2{0, 100});
    EXPECT_FALSE(wheel->held);
    sim.frames(3);  // 360 degrees per second: 18 of the 30 degrees back in 3 frames of 1/60 s
    EXPECT_NEAR(wheel->value, 0.1f, 1e-3f);
    sim.frames(3);
    EXPECT_EQ(wheel->value, 0.0f);

    // Left turns are negative, and the spring runs on real time, also while the game is paused.
    events().pointer_down(0, c + Vec2{100, 0});
    events().pointer_move(0, c + Vec2{0, -100});
    EXPECT_NEAR(wheel->value, -0.75f, 1e-4f);
    events().pointer_up(0, c + Vec2{0, -100});
    w().time().time_scale = 0;
    sim.frames(20);
    EXPECT_EQ(wheel->value, 0.0f);
}

const char* kMap = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Map", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 0], "pivot": [0, 0], "size_delta": [0, 400]},
      {"type": "RectMask"}, {"type": "ScrollRect", "content": "Content"}],
     "children": [{"name": "Content", "components": [
       {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 1], "pivot": [0, 0.5],
        "size_delta": [4000, 0]}],
       "children": [
         {"name": "1", "components": [
           {"type": "RectTransform", "anchor_min": [0, 0.5], "anchor_max": [0, 0.5], "anchored_position": [200, 0],
            "size_delta": [200, 200]},
           {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick", "arg": 1}]}]},
         {"name": "20", "components": [
           {"type": "RectTransform", "anchor_min": [0, 0.5], "anchor_max": [0, 0.5], "anchored_position": [3800, 0],
            "size_delta": [200, 200]},
           {"type": "Image"}, {"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick", "arg": 20}]}]}]}]}]},
  {"name": "Logic", "components": [{"type": "UiProbe"}]}
]})";

TEST(ScrollMap, DraggingScrollsTheContentWithinItsEndsAndCancelsTheClick) {
    testing::Sim sim;
    testing::register_ui_test_types();
    sim.use_fixture({"S"}, {{"S", kMap}});
    World& w = sim.world();
    EventSystem& events = event_system(w);
    auto* probe = sim.object("/Logic").get_component<testing::UiProbe>();
    auto* map = sim.object("/Canvas/Map").get_component<ScrollRect>();

    // Level 20 lies beyond the viewport: masked, so it can neither be seen nor clicked.
    const ActionError far = ui::click(w, "/Canvas/Map/Content/20");
    ASSERT_TRUE(far.has_value());
    EXPECT_NE(far->find("no visible area"), std::string::npos) << *far;

    // A drag that starts on level 1 moves the map and does not select the level.
    const Vec2 start = rect_of(sim.object("/Canvas/Map/Content/1")).center();
    events.pointer_down(0, start);
    events.pointer_move(0, start + Vec2{-5, 0});  // within the threshold: still a possible click
    EXPECT_EQ(map->content_offset().x, 0.0f);
    events.pointer_move(0, start + Vec2{-150, 3});
    events.pointer_up(0, start + Vec2{-150, 3});
    EXPECT_FLOAT_EQ(map->content_offset().x, -150.0f);
    EXPECT_FLOAT_EQ(map->content_offset().y, 0.0f) << "a horizontal map does not move vertically";
    EXPECT_TRUE(probe->calls.empty());

    // Dragging past the end stops with the content's right edge on the viewport's.
    events.pointer_down(0, {1000, 200});
    events.pointer_move(0, {-5000, 200});
    events.pointer_up(0, {-5000, 200});
    EXPECT_FLOAT_EQ(map->content_offset().x, 1920.0f - 4000.0f);
    EXPECT_TRUE(testing::click(w, "/Canvas/Map/Content/20"));
    EXPECT_EQ(probe->calls, Calls{"Pick 20"});
    // And past the start with its left edge on the viewport's.
    events.pointer_down(0, {100, 200});
    events.pointer_move(0, {9000, 200});
    events.pointer_up(0, {9000, 200});
    EXPECT_FLOAT_EQ(map->content_offset().x, 0.0f);

    // Code may place the map anywhere (the selected level in view).
    map->scroll_to({-1000, 0});
    EXPECT_FLOAT_EQ(rect_of(sim.object("/Canvas/Map/Content")).x, -1000.0f);
}

}  // namespace
}  // namespace trackbed::engine::ui
