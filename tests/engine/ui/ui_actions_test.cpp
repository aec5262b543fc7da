// The actions tests and replays use: each reaches the element through hit testing, and when it cannot,
// says why in words a person can act on.
#include "engine/ui/ui_actions.hpp"

#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/slider.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/ui_harness.hpp"

namespace trackbed::engine::ui {
namespace {

// Drives one heads-up display scene by object path, reading it with text_of and fill_of and
// working it with click, set_slider, hold and release. The button and slider events call
// operations on the UiProbe at /Logic, so probe->calls records what really arrived. The ui::
// actions return an ActionError that is set on failure, so a false result means success, whereas
// the testing:: helpers of the same names return true on success. Each test gets its own fixture
// and may rescale the popup freely.
const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Time", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "2 : 05"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fill_amount": 0.3}]},
    {"name": "Next", "components": [
      {"type": "RectTransform", "anchored_position": [0, 300], "size_delta": [200, 80]}, {"type": "Image"},
      {"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "NEXT"}]}]},
    {"name": "Lever", "components": [
      {"type": "RectTransform", "anchored_position": [-600, 300], "size_delta": [300, 40]}, {"type": "Image"},
      {"type": "Slider", "min_value": -1, "max_value": 1, "on_value_changed": [{"target": "/Logic", "op": "Level"}]}]},
    {"name": "Brake", "components": [
      {"type": "RectTransform", "anchored_position": [600, 300], "size_delta": [120, 120]}, {"type": "Image"},
      {"type": "DriveButton"}]},
    {"name": "Popup", "components": [
      {"type": "RectTransform", "size_delta": [600, 400]}, {"type": "Image"}],
     "children": [{"name": "OK", "components": [
       {"type": "RectTransform", "size_delta": [100, 50]}, {"type": "Image"},
       {"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick", "arg": 1}]}]}]}]},
  {"name": "Loose", "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Logic", "components": [{"type": "UiProbe"}]}
]})";

class Actions : public ::testing::Test {
  protected:
    Actions() {
        // Registration comes before the fixture because the scene names the UiProbe component
        // type.
        testing::register_ui_test_types();
        sim.use_fixture({"S"}, {{"S", kHud}});
        probe = sim.object("/Logic").get_component<testing::UiProbe>();
    }
    World& w() { return sim.world(); }
    testing::Sim sim;
    // Borrowed from the world inside sim, and filled in the constructor body because the object
    // exists only once the scene is loaded.
    testing::UiProbe* probe = nullptr;
};

TEST_F(Actions, ReadTextsAndBarsByPath) {
    EXPECT_EQ(text_of(w(), "/Canvas/Time"), "2 : 05");
    // Next has no Text of its own; the text is found on its child Label.
    EXPECT_EQ(text_of(w(), "/Canvas/Next"), "NEXT") << "a button reads as its label";
    EXPECT_EQ(fill_of(w(), "/Canvas/Bar"), 0.3f);
    std::string error;
    // A failed read gives an empty result and puts the reason in the optional error argument,
    // which the next call overwrites.
    EXPECT_FALSE(fill_of(w(), "/Canvas/Time", &error));
    EXPECT_EQ(error, "'/Canvas/Time' has no Image");
    EXPECT_FALSE(text_of(w(), "/Canvas/Gone", &error));
    EXPECT_EQ(error, "no object at '/Canvas/Gone'");
}

TEST_F(Actions, SetSliderSetsTheExactValueThroughAReachablePoint) {
    EXPECT_TRUE(testing::set_slider(w(), "/Canvas/Lever", 0.3f));
    EXPECT_TRUE(testing::set_slider(w(), "/Canvas/Lever", 1.0f)) << "the far end is reachable";
    EXPECT_TRUE(testing::set_slider(w(), "/Canvas/Lever", 7.0f));  // clamped to 1: no change
    // Three calls leave two entries, since the event is sent only when the value changes. The
    // record must say 0.3 exactly, although a point on a lever 300 units wide that spans -1 to 1
    // may correspond only roughly to that value.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Level 0.3", "Level 1"}));

    // The lever is 600 units to the side of the popup and 300 below it, out of reach of a 600 x
    // 400 box. Tripled to 1800 x 1200, the popup reaches 900 and 600 from its middle and covers
    // the lever.
    sim.object("/Canvas/Popup").transform().set_local_scale({3, 3, 1});  // now over the lever
    const ActionError covered = ui::set_slider(w(), "/Canvas/Lever", 0);
    ASSERT_TRUE(covered);
    EXPECT_NE(covered->find("covered by '/Canvas/Popup'"), std::string::npos) << *covered;
    const ActionError wrong = ui::set_slider(w(), "/Canvas/Next", 0);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(*wrong, "'/Canvas/Next' has no Slider");
}

TEST_F(Actions, APopupScaledToNothingCannotBeClickedUntilItGrows) {
    // The scale is set on the parent, so the OK button loses its area although its own size is
    // still 100 x 50.
    sim.object("/Canvas/Popup").transform().set_local_scale({0, 0, 1});
    const ActionError error = ui::click(w(), "/Canvas/Popup/OK");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("has no visible area"), std::string::npos) << *error;
    sim.object("/Canvas/Popup").transform().set_local_scale({1, 1, 1});
    EXPECT_TRUE(testing::click(w(), "/Canvas/Popup/OK"));
    // A single entry also shows that the refused click had no effect on the button.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Pick 1"});
}

TEST_F(Actions, ElementsOutsideACanvasAreNotOnScreen) {
    // Loose has an Image and a Button like the working ones; the missing Canvas above it is the
    // only reason for the refusal.
    const ActionError error = ui::click(w(), "/Loose");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "'/Loose' is not under a Canvas");
}

TEST_F(Actions, HoldPressesADriveButtonUntilReleased) {
    auto* brake = sim.object("/Canvas/Brake").get_component<DriveButton>();
    EXPECT_FALSE(ui::hold(w(), "/Canvas/Brake"));
    // Frames pass without a further call, so the press has to last by itself until the release.
    sim.frames(2);
    EXPECT_TRUE(brake->is_pressed);
    // Release takes no path: it lets go of whatever hold pressed.
    ui::release(w());
    EXPECT_FALSE(brake->is_pressed);
    const ActionError error = ui::hold(w(), "/Canvas/Next");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "'/Canvas/Next' has no DriveButton");
}

}  // namespace
}  // namespace trackbed::engine::ui
