// Button, slider and toggle bindings from scene files: each argument kind reaches its operation,
// value-changed events hand over the new value, copies call their own targets, listeners follow the
// bindings, and every bad binding is a content error naming the JSON pointer.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/ui_harness.hpp"

namespace trackbed::engine::ui {
namespace {

using Calls = std::vector<std::string>;

// Splices the given text into the component list of Control, at /Canvas/Panel/Control, so it may
// hold one component or several separated by commas. The shape of the tree matters: the error
// cases spell out Control's position as /objects/0/children/0/children/0, and they count on Logic
// carrying a UiProbe but no Slider.
std::string scene_with(const std::string& components) {
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}], "children": [{"name": "Control", "components": [)" +
           components + R"(]}]}]},
      {"name": "Logic", "components": [{"type": "UiProbe"}, {"type": "RectTransform"}]}]})";
}

// The test framework builds a new fixture for each test, so no scene or recorded call carries
// over. The component types are registered in the constructor, before a test body loads a scene
// that names them.
class Bindings : public ::testing::Test {
  protected:
    Bindings() { testing::register_ui_test_types(); }
    // Loads the scene and then looks the probe up, since the probe exists only once the scene
    // does. Call it before using probe; a test that loads its own scene leaves probe null.
    void load(const std::string& components) {
        sim.use_fixture({"S"}, {{"S", scene_with(components)}});
        probe = sim.object("/Logic").get_component<testing::UiProbe>();
    }
    testing::Sim sim;
    // Not owned: it points into the loaded scene and must not be read once /Logic has been
    // destroyed.
    testing::UiProbe* probe = nullptr;
};

TEST_F(Bindings, EachArgumentKindReachesItsOperationInOrder) {
    // Relative paths start at Control, both in "target" and in an object argument, so ".." gives
    // /Canvas/Panel. Level takes a float and accepts the integer 1. Turning Panel off comes last
    // because it also hides the button whose click is still running.
    load(R"({"type": "Button", "on_click": [
        {"target": "/Logic", "op": "Hit"},
        {"target": "/Logic", "op": "Pick", "arg": 2},
        {"target": "/Logic", "op": "Level", "arg": 1},
        {"target": "/Logic", "op": "Flag", "arg": false},
        {"target": "/Logic", "op": "Say", "arg": "hello"},
        {"target": "/Logic", "op": "Show", "arg": ".."},
        {"target": "/Logic", "op": "Show", "arg": null},
        {"target": "..", "op": "set_active", "arg": false}]})");
    sim.object("/Canvas/Panel/Control").get_component<Button>()->click();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(probe->calls, (Calls{"Hit", "Pick 2", "Level 1", "Flag false", "Say hello",
                                   "Show /Canvas/Panel", "Show null"}));
    EXPECT_FALSE(sim.object("/Canvas/Panel").active_self()) << "a relative target path starts at the button";
}

TEST_F(Bindings, ValueChangedEventsHandTheNewValueToOperationsWithoutAnArgument) {
    // Level and Pick have no "arg", so they receive the slider's value, as a float and as an int.
    // Say keeps its fixed argument, and Hit takes none.
    load(R"({"type": "Slider", "min_value": 0, "max_value": 4, "whole_numbers": true, "on_value_changed": [
        {"target": "/Logic", "op": "Level"}, {"target": "/Logic", "op": "Pick"},
        {"target": "/Logic", "op": "Say", "arg": "moved"}, {"target": "/Logic", "op": "Hit"}]},
        {"type": "Toggle", "is_on": false, "on_value_changed": [{"target": "/Logic", "op": "Flag"}]})");
    auto* slider = sim.object("/Canvas/Panel/Control").get_component<Slider>();
    std::vector<float> heard;
    // The lambda holds a reference to a local vector, so the slider must not change again after
    // this test body ends.
    slider->add_listener([&heard](float v) { heard.push_back(v); });
    slider->set_value(2.6f);  // whole numbers: 3
    slider->set_value(3.2f);  // still 3: no change, no call
    // Moves the value from 3 to 1 silently; a notification would add a 1 to heard and four more
    // calls to the probe.
    slider->set_value_without_notify(1);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->set_value(99);  // clamped to 4
    // Two changes, 3 and 4, each run the four bindings in the order of the array, giving eight
    // calls.
    EXPECT_EQ(probe->calls,
              (Calls{"Level 3", "Pick 3", "Say moved", "Hit", "Level 4", "Pick 4", "Say moved", "Hit"}));
    EXPECT_EQ(heard, (std::vector<float>{3, 4}));

    probe->calls.clear();
    auto* toggle = sim.object("/Canvas/Panel/Control").get_component<Toggle>();
    toggle->click();
    toggle->click();
    EXPECT_EQ(probe->calls, (Calls{"Flag true", "Flag false"}));
}

TEST_F(Bindings, ASliderValueIsKeptInRangeHoweverItIsSet) {
    load(R"({"type": "Slider", "min_value": -1, "max_value": 1, "value": 5})");
    auto* slider = sim.object("/Canvas/Panel/Control").get_component<Slider>();
    EXPECT_EQ(slider->value(), 1.0f) << "the scene's out-of-range value";
    // NaN compares false with every bound, so a plain clamp could let it through; the expected
    // result is min_value, here -1.
    slider->set_value(std::nanf(""));
    EXPECT_EQ(slider->value(), -1.0f);
    // The new limit applies on the next set: 1 is cut to 0.5, even through the call that skips
    // notification.
    slider->max_value = 0.5f;  // narrowed by code after the value was set
    slider->set_value_without_notify(1);
    EXPECT_EQ(slider->value(), 0.5f);
}

TEST_F(Bindings, ListenersRunAfterTheBindingsAndMayChangeTheListDuringAClick) {
    load(R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]})");
    auto* button = sim.object("/Canvas/Panel/Control").get_component<Button>();
    // Each run of this listener adds another one, so the list grows while the click is going
    // through it. A listener added during a click first runs on the next click.
    button->add_listener([this, button] {
        probe->calls.push_back("listener");
        button->add_listener([this] { probe->calls.push_back("added"); });
    });
    button->click();
    EXPECT_EQ(probe->calls, (Calls{"Hit", "listener"}));
    button->click();
    // The second click runs the one "added" listener left by the first. It also adds another,
    // which would not run before a third click.
    EXPECT_EQ(probe->calls, (Calls{"Hit", "listener", "Hit", "listener", "added"}));
}

TEST_F(Bindings, ACopyOfAnObjectCallsTheCopyOfItsTarget) {
    // A level item copied from a template must select its own level, not the original's.
    sim.use_fixture({"S"}, {{"S", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Item", "components": [{"type": "UiProbe"},
          {"type": "Button", "on_click": [{"target": ".", "op": "Show", "arg": "Glow"},
                                          {"target": "/Logic", "op": "Hit"}]}],
         "children": [{"name": "Glow"}]}]},
      {"name": "Logic", "components": [{"type": "UiProbe"}]}]})"}});
    GameObject& item = sim.object("/Canvas/Item");
    GameObject* copy = sim.world().instantiate(item, &sim.object("/Canvas"));
    // Show records a full path, so a name of its own tells the copy's Glow from the original's.
    copy->set_name("Copy");
    copy->get_component<Button>()->click();
    EXPECT_EQ(copy->get_component<testing::UiProbe>()->calls, Calls{"Show /Canvas/Copy/Glow"});
    EXPECT_TRUE(item.get_component<testing::UiProbe>()->calls.empty());
    EXPECT_EQ(sim.object("/Logic").get_component<testing::UiProbe>()->calls, Calls{"Hit"})
        << "a target outside the copy is kept";
}

TEST_F(Bindings, ABindingToADestroyedTargetIsSkipped) {
    load(R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]})");
    sim.world().destroy(&sim.object("/Logic"));
    sim.frames(1);
    sim.object("/Canvas/Panel/Control").get_component<Button>()->click();
    // The probe went with its object, so the log is searched instead of its calls.
    EXPECT_FALSE(sim.logged("call:"));
}

TEST(BindingErrors, BadBindingsAreContentErrorsNamingThePointer) {
    testing::Sim sim;
    testing::register_ui_test_types();
    // Error messages start with the scene file, followed by the JSON pointer to Control's first
    // component; each case appends the rest.
    const std::string at = "scenes/S.json: /objects/0/children/0/children/0/components/0/";
    // Each message is a fragment that has to appear in the error text, so it may stop early. A
    // wrong argument is reported at on_click/0/arg, but a missing one at the binding itself,
    // on_click/0, as there is no "arg" to point to. 4294967296 is 2^32, too large for a 32-bit
    // int.
    const struct {
        const char* component;
        std::string message;
    } cases[] = {
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Nope"}]})",
         at + "on_click/0/op: no component of '/Logic' has an operation 'Nope'"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}, {"target": "/Logic", "op": "Pick", "arg": "two"}]})",
         at + "on_click/1/arg: operation 'Pick' takes an int argument, got a string"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick"}]})",
         at + "on_click/0: operation 'Pick' needs an int argument (\"arg\")"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Level"}]})",
         at + "on_click/0: operation 'Level' needs a float argument"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit", "arg": 1}]})",
         at + "on_click/0/arg: operation 'Hit' takes no argument"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Flag", "arg": 1}]})",
         at + "on_click/0/arg: operation 'Flag' takes a bool argument, got an integer"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick", "arg": 1.5}]})",
         at + "on_click/0/arg: operation 'Pick' takes an int argument"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Pick", "arg": 4294967296}]})",
         at + "on_click/0/arg: integer 4294967296 is out of range"},
        {R"({"type": "Button", "on_click": [{"target": "/Nowhere", "op": "Hit"}]})",
         at + "on_click/0/target: dangling path '/Nowhere'"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Show", "arg": "/Nowhere"}]})",
         at + "on_click/0/arg: dangling path '/Nowhere'"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit", "type": "Slider"}]})",
         at + "on_click/0/type: object '/Logic' has no Slider component"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit", "type": "Nonsense"}]})",
         at + "on_click/0/type: unknown component type 'Nonsense'"},
        {R"({"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit", "args": 1}]})",
         at + "on_click/0/args: unknown key 'args'"},
        {R"({"type": "Button", "on_click": [{"op": "Hit"}]})",
         at + "on_click/0: a binding needs a \"target\" path"},
        {R"({"type": "Button", "on_click": {"target": "/Logic", "op": "Hit"}})",
         at + "on_click: expected an array of bindings, got an object"},
        {R"({"type": "Toggle", "on_value_changed": [{"target": "/Logic", "op": "Level"}]})",
         at + "on_value_changed/0: operation 'Level' needs a float argument"},
    };
    for (const auto& c : cases) {
        auto content = scene_io::Content::from_strings({"S"}, {{"S", scene_with(c.component)}});
        try {
            content->validate();
            // Records the failure without stopping, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const reflect::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\nwanted: " << c.message;
        }
    }
}

}  // namespace
}  // namespace trackbed::engine::ui
