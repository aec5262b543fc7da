// The control inputs and the vehicles' cosmetics: the ten slider values (process-wide, surviving scene
// changes), the keys that press the drive buttons, the scrolling textures and the spinning wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/process_state.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/render/shape.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/slider.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using engine::platform::Key;
using game::SliderHandler;

// ------------------------------------------------------------------------------------------------
// Sliders
// ------------------------------------------------------------------------------------------------
std::string SliderPanel() {
    // Two strings grow in one loop because they land in different places: sliders becomes the
    // children array, fields becomes the handler's references to those children.
    std::string sliders, fields;
    for (int n = 1; n <= 10; ++n) {
        const std::string i = std::to_string(n);
        // JSON allows no trailing comma, so the separator goes before the second and later
        // entries.
        if (n > 1) sliders += ",";
        // For n = 3 this yields a child S3 whose change event calls Slider3Value on /Controls, the
        // object that carries the SliderHandler.
        sliders += R"({"name": "S)" + i +
                   R"(", "components": [{"type": "Slider", "min_value": -1, "max_value": 1,
            "on_value_changed": [{"target": "/Controls", "op": "Slider)" +
                   i + R"(Value"}]}]})";
        // The leading comma is right even for n = 1, since the text follows the component's "type"
        // entry; n = 3 adds a "slider3" field holding /Controls/S3.
        fields += R"(, "slider)" + i + R"(": "/Controls/S)" + i + R"(")";
    }
    return R"({"objects": [{"name": "Controls", "components": [{"type": "SliderHandler")" + fields + R"(}],
               "children": [)" +
           sliders + "]}]}";
}

// The second scene of the scene-change test: a truck with a bed but neither panel nor gate, so
// whatever moves the bed must come from values set earlier.
const char* kTruckScene = R"({"objects": [{"name": "Truck",
  "components": [{"type": "TuckScript1", "truckBackSide": "Bed"}], "children": [{"name": "Bed"}]}]})";

// Reads a slider value by its 1-based number. The array is filled afresh on each call, so the
// result is the current value; n outside 1..10 would read past the array.
float Value(int n) {
    const float values[] = {SliderHandler::Slider1Val, SliderHandler::Slider2Val, SliderHandler::Slider3Val,
                            SliderHandler::Slider4Val, SliderHandler::Slider5Val, SliderHandler::Slider6Val,
                            SliderHandler::Slider7Val, SliderHandler::Slider8Val, SliderHandler::Slider9Val,
                            SliderHandler::Slider10Val};
    return values[n - 1];
}

// Sliders are moved in ascending order and all ten values are read again after each move. After
// slider 3 the list must be 0.05, 0.10, 0.15 and then seven zeros, so a swapped or doubled
// connection shows up at the step that causes it.
TEST(Sliders, EachSliderWritesOnlyItsOwnValue) {
    testing::Sim sim;
    sim.use_fixture({"Panel"}, {{"Panel", SliderPanel()}});
    for (int n = 1; n <= 10; ++n) {
        auto* slider = sim.object("/Controls/S" + std::to_string(n)).get_component<engine::ui::Slider>();
        // The values differ per slider and end at 0.5, inside the panel's range of -1 to 1.
        slider->set_value(0.05f * static_cast<float>(n));
        for (int m = 1; m <= 10; ++m)
            EXPECT_FLOAT_EQ(Value(m), m <= n ? 0.05f * static_cast<float>(m) : 0.0f)
                << "slider " << n << ", value " << m;
    }
}

// Sets two values through the real panel, replaces the scene, and then checks both that the
// numbers remain and that a vehicle script in the new scene acts on them.
TEST(Sliders, ValuesSurviveASceneChangeAndKeepThePartMoving) {
    testing::Sim sim;
    sim.use_fixture({"Panel", "Truck"}, {{"Panel", SliderPanel()}, {"Truck", kTruckScene}});
    sim.object("/Controls/S1").get_component<engine::ui::Slider>()->set_value(1.0f);
    // A second value with another size and sign, so the check covers more than the one slider that
    // the truck's bed follows.
    sim.object("/Controls/S8").get_component<engine::ui::Slider>()->set_value(-0.7f);

    sim.world().load_scene("Truck");
    sim.frames(1);
    // Must hold before the values mean anything: with the panel still alive, its sliders could be
    // what keeps them.
    ASSERT_EQ(sim.find("/Controls"), nullptr) << "the panel went with its scene";
    EXPECT_FLOAT_EQ(SliderHandler::Slider1Val, 1.0f);
    EXPECT_FLOAT_EQ(SliderHandler::Slider8Val, -0.7f);
    // The bed tips at 50 degrees per second, so it needs 0.7 s, or 42 frames, to reach its limit
    // of -35; 60 frames leave some room.
    sim.frames(60);
    EXPECT_NEAR(testing::WorldAngles(sim.object("/Truck/Bed")).x, -35, 0.05f)
        << "the bed goes on tipping in the next scene without any input";

    // Only a fresh run in the same process starts from 0 again.
    engine::reset_process_state();
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Value(n), 0.0f) << n;
}

// No slider is touched here. The checks for m > n in the first test rest on this same zero start.
TEST(Sliders, ValuesStartAtZero) {
    testing::Sim sim;
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Value(n), 0.0f) << n;
}

// ------------------------------------------------------------------------------------------------
// Drive buttons
// ------------------------------------------------------------------------------------------------
const char* kButtons = R"({"objects": [
  {"name": "Race", "components": [{"type": "DriveButton"}]},
  {"name": "Brake", "components": [{"type": "DriveButton"}]},
  {"name": "Left", "components": [{"type": "DriveButton"}]},
  {"name": "Right", "components": [{"type": "DriveButton"}]},
  {"name": "Nitro", "components": [{"type": "DriveButton"}]},
  {"name": "Keys", "components": [{"type": "DriveButtons", "raceButton": "/Race", "brakeButton": "/Brake",
                                   "leftButton": "/Left", "rightButton": "/Right", "nitroButton": "/Nitro"}]}]})";

// The key events of one frame. The test sends the presses before the releases, so a key listed in
// both goes down and up within that frame.
struct KeyStep {
    std::vector<Key> press, release;
    bool expected;  // the button's flag after this frame
};
// One table row: a button's path and the frames to play on it. The name becomes part of the
// generated test's name, so it must be unique and use letters, digits and underscores.
struct KeyCase {
    const char* name;
    const char* button;
    std::vector<KeyStep> steps;
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// Plays a row frame by frame and compares the button's flag after each. The flag follows key
// events and not held keys: in w_held_up_released_clears, letting go of the up arrow clears Race
// although W is still down, and the idle frame after it does not set it again.
TEST_P(KeyTable, KeysPressAndReleaseTheButton) {
    const KeyCase& c = GetParam();
    testing::Sim sim;
    sim.use_fixture({"Drive"}, {{"Drive", kButtons}});
    auto* button = sim.object(c.button).get_component<engine::ui::DriveButton>();
    int frame = 0;
    for (const KeyStep& s : c.steps) {
        for (Key k : s.press) testing::PressKey(sim, k);
        // When press and release fall in the same frame the press wins, as the last row of the
        // table expects, so a very short tap is not lost.
        for (Key k : s.release) testing::ReleaseKey(sim, k);
        sim.frames(1);
        EXPECT_EQ(button->is_pressed, s.expected) << c.name << ", frame " << frame++;
    }
}

// clang-format off
const KeyCase kKeyCases[] = {
    {"w_presses_and_releases", "/Race", {{{Key::W}, {}, true}, {{}, {}, true}, {{}, {Key::W}, false}}},
    {"up_arrow_presses", "/Race", {{{Key::UpArrow}, {}, true}, {{}, {Key::UpArrow}, false}}},
    {"w_held_up_released_clears", "/Race", {{{Key::W}, {}, true}, {{Key::UpArrow}, {}, true},
                                            {{}, {Key::UpArrow}, false}, {{}, {}, false}}},
    {"s_and_down_brake", "/Brake", {{{Key::S}, {}, true}, {{}, {Key::S}, false}, {{Key::DownArrow}, {}, true}}},
    {"a_and_left_steer_left", "/Left", {{{Key::A}, {}, true}, {{}, {Key::A}, false}, {{Key::LeftArrow}, {}, true}}},
    {"d_and_right_steer_right", "/Right", {{{Key::D}, {}, true}, {{}, {Key::D}, false}, {{Key::RightArrow}, {}, true}}},
    {"f_is_nitro", "/Nitro", {{{Key::F}, {}, true}, {{}, {Key::F}, false}}},
    {"other_buttons_ignore_w", "/Brake", {{{Key::W}, {}, false}, {{}, {Key::W}, false}}},
    {"down_and_up_in_one_frame_presses", "/Race", {{{Key::W}, {Key::W}, true}}},
};
// clang-format on
std::string KeyName(const ::testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}
// Test names come out as DriveButtons/KeyTable.KeysPressAndReleaseTheButton/f_is_nitro, which is
// the form to use in a filter.
INSTANTIATE_TEST_SUITE_P(DriveButtons, KeyTable, ::testing::ValuesIn(kKeyCases), KeyName);

TEST(DriveButtonsTouch, HeldKeysLeaveATouchedButtonAlone) {
    // A finger on the on-screen button keeps it pressed while no key goes down or up.
    testing::Sim sim;
    sim.use_fixture({"Drive"}, {{"Drive", kButtons}});
    auto* race = sim.object("/Race").get_component<engine::ui::DriveButton>();
    testing::PressKey(sim, Key::W);
    sim.frames(1);
    // Writing the flag directly stands for the touch. W is still down, so code that copied the
    // held state into the flag would set it again within the next five frames.
    race->is_pressed = false;  // the touch let go while W stays held
    sim.frames(5);
    EXPECT_FALSE(race->is_pressed);
    race->is_pressed = true;  // and a new touch
    sim.frames(5);
    EXPECT_TRUE(race->is_pressed);
}

// Regression: DriveButtons presses the on-screen buttons in the frame's update, after the physics step has
// read them, so with the buttons in the scene a key switch (A to D, W to S) drove the old way for a frame
// and a released key for one more; the keys-only autopilot overshot its turns and missed its missions.
TEST(DriveButtonsTouch, AKeyReachesTheVehicleInTheFrameItGoesDownOrUp) {
    testing::Sim sim;
    // With frame and physics step of equal length, each row of the table below matches one reading
    // of the inputs.
    sim.frame_seconds = 0.02f;  // one physics step a frame
    std::string scene = kButtons;
    // The last "]}" closes the objects array, so the truck is inserted behind the Keys object; the
    // inserted text therefore starts with a comma. Gravity is off because the scene has no ground.
    scene.insert(scene.rfind("]}"), R"(,
  {"name": "Truck", "components": [{"type": "RigidBody", "use_gravity": false},
     {"type": "VehicleController", "race_button": "/Race", "brake_button": "/Brake",
      "left_button": "/Left", "right_button": "/Right"}]})");
    sim.use_fixture({"Drive"}, {{"Drive", scene}});
    auto* truck = sim.object("/Truck").get_component<engine::physics::VehicleController>();
    struct Step {
        std::vector<Key> press, release;
        float steer, throttle, brake;  // what the frame's step read
    };
    // The second row switches both pairs at once: A to D and W to S. Steering must go from -1
    // straight to 1 and throttle must give way to brake in that same frame. The third row lets go
    // of everything and expects zeros at once.
    const Step steps[] = {
        {{Key::A, Key::W}, {}, -1, 1, 0},
        {{Key::D, Key::S}, {Key::A, Key::W}, 1, 0, 1},
        {{}, {Key::D, Key::S}, 0, 0, 0},
        {{}, {}, 0, 0, 0},
    };
    int frame = 0;
    for (const Step& s : steps) {
        for (Key k : s.press) testing::PressKey(sim, k);
        for (Key k : s.release) testing::ReleaseKey(sim, k);
        sim.frames(1);
        // Exact comparison also rules out a gradual change: a steering value still on its way from
        // -1 to 1 would fail here.
        EXPECT_EQ(truck->steer_input(), s.steer) << "frame " << frame;
        EXPECT_EQ(truck->throttle_input(), s.throttle) << "frame " << frame;
        EXPECT_EQ(truck->brake_input(), s.brake) << "frame " << frame;
        ++frame;
    }
    // A touch on a button still drives while no drive key is in use.
    sim.object("/Left").get_component<engine::ui::DriveButton>()->is_pressed = true;
    // All keys have been up since the third row, so the -1 can come from the button flag alone.
    sim.frames(1);
    EXPECT_EQ(truck->steer_input(), -1.0f);
}

// ------------------------------------------------------------------------------------------------
// Cosmetics
// ------------------------------------------------------------------------------------------------
TEST(Cosmetics, TextureScrollsWithGameTime) {
    testing::Sim sim;
    sim.use_fixture({"Belt"}, {{"Belt", R"({"objects": [{"name": "Belt",
      "components": [{"type": "Shape", "pattern": "stripes"}, {"type": "AnimationOffSet"}]}]})"}});
    auto* shape = sim.object("/Belt").get_component<engine::render::Shape>();
    sim.seconds(10);
    // Kept from before the pause, so the last check compares the offset with the moment at which
    // game time stopped.
    const double t = sim.world().time().time;
    EXPECT_NEAR(t, 10.0, 1.0 / 60);
    EXPECT_NEAR(shape->texture_offset.x, 5.0f, 0.01f) << "0.5 texture lengths per game second";
    EXPECT_EQ(shape->texture_offset.y, 0.0f);
    // The frames go on but game time does not, so an offset advanced by a fixed amount per frame
    // would drift during these 120 frames.
    sim.world().time().time_scale = 0.0f;
    sim.frames(120);
    EXPECT_NEAR(shape->texture_offset.x, static_cast<float>(t) * 0.5f, 1e-4f) << "stands still while paused";
}

// The chain refers to its parent's VehicleController through "..". No input is given and gravity
// is off, so the digger stays put and the offset must be exactly 0.
TEST(Cosmetics, ChainOfAStandingVehicleDoesNotScroll) {
    testing::Sim sim;
    sim.use_fixture({"Chain"}, {{"Chain", R"({"objects": [{"name": "Digger",
      "components": [{"type": "RigidBody", "use_gravity": false}, {"type": "VehicleController"}],
      "children": [{"name": "Track", "components": [{"type": "Shape", "pattern": "tread"},
                                                    {"type": "ChainHandler", "cantroller": ".."}]}]}]})"}});
    sim.seconds(3);
    EXPECT_EQ(sim.object("/Digger/Track").get_component<engine::render::Shape>()->texture_offset.x, 0.0f);
}

TEST(Cosmetics, WheelSpinFollowsTheFrameRate) {
    // Ten degrees a frame: in 0.3 s of game time 90 degrees at 30 frames per second, 180 at 60.
    for (const float fps : {30.0f, 60.0f}) {
        testing::Sim sim;
        sim.frame_seconds = 1.0f / fps;
        sim.use_fixture({"Wheel"}, {{"Wheel", R"({"objects": [{"name": "Wheel",
          "components": [{"type": "WheelRotationScript"}]}]})"}});
        engine::Transform& wheel = sim.object("/Wheel").transform();
        // Rounded because 0.3f times the rate need not be a whole number in floating point, and a
        // plain cast could drop a frame. The results are 9 and 18 frames.
        const int frames = static_cast<int>(std::lround(0.3f * fps));
        sim.frames(frames);
        const engine::Vec3 up = wheel.up();
        const float turned = glm::degrees(std::atan2(up.z, up.y));  // about x: y turns towards z
        // The absolute value is needed because half a turn can be read as 180 or -180. The frame
        // counts stop at 180 degrees, beyond which atan2 would wrap round.
        EXPECT_NEAR(std::abs(turned), 10.0f * static_cast<float>(frames), 0.01f) << fps << " fps";
        EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    }
}

// The cart starts with a heading of 90 degrees, so moving along its own forward axis would change
// x. One second at speed 4 must give z = 4 instead.
TEST(Cosmetics, KeyboardMoverGoesAlongWorldZAndLogsTheHorizontalAxis) {
    testing::Sim sim;
    sim.use_fixture({"Mover"}, {{"Mover", R"({"objects": [{"name": "Cart", "rotation": [0, 90, 0],
      "components": [{"type": "PlayerControlScript", "speed": 4, "turnSpeed": 30}]}]})"}});
    testing::PressKey(sim, Key::W);
    sim.frames(60);
    const engine::Vec3 p = sim.object("/Cart").transform().position();
    EXPECT_NEAR(p.z, 4.0f, 0.1f) << "along the world z axis whatever the heading";
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_TRUE(sim.logged("0.000000"));
    testing::ReleaseKey(sim, Key::W);
    testing::PressKey(sim, Key::D);
    sim.frames(60);
    // One second at turnSpeed 30 is added to the starting heading: 90 + 30 = 120.
    EXPECT_NEAR(testing::WorldAngles(sim.object("/Cart")).y, 120.0f, 0.5f);
    EXPECT_TRUE(sim.logged("1.000000"));
}

TEST(Cosmetics, SurroundingsAreMadeOnceAtStart) {
    testing::Sim sim;
    sim.use_fixture({"Site"}, {{"Site", R"({"objects": [{"name": "Dresser",
      "components": [{"type": "Enviroment", "Enviromentprefabs": "@hills"}]}]})"}},
                    {{"hills", R"({"object": {"name": "Hills", "position": [0, -1, 50]}})"}});
    sim.frames(30);
    // The two are the Dresser and one copy of Hills, neither of which names a tag. Making a copy
    // per frame would give far more after 30 frames.
    EXPECT_EQ(sim.world().find_all_with_tag("Untagged").size(), 2u);
    EXPECT_NEAR(sim.object("/Hills").transform().position().z, 50.0f, 1e-5f) << "where the template says";
}

}  // namespace
}  // namespace trackbed
