// Game controller axes as the game reads them: dead zones, which input drives "Vertical", the work axes,
// and several controllers at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/frontend/window/gamepad_axes.hpp"

namespace trackbed::engine::frontend::window {
namespace {

TEST(GamepadAxes, DeadZoneRescalesTheRest) {
    const std::pair<float, float> cases[] = {{0, 0},         {0.1f, 0},        {0.15f, 0}, {-0.15f, 0},
                                             {0.575f, 0.5f}, {-0.575f, -0.5f}, {1, 1},     {-1.2f, -1}};
    for (const auto& [in, out] : cases) EXPECT_NEAR(dead_zone(in, kStickDeadZone), out, 1e-5f) << in;
    EXPECT_EQ(dead_zone(std::numeric_limits<float>::quiet_NaN(), kStickDeadZone), 0.0f);
}

TEST(GamepadAxes, SticksTriggersAndButtonsMapToNamedAxes) {
    struct Case {
        const char* name;
        float lx, ly, rx, ry, lt, rt;
        bool lb, rb, up, down;
        PadAxes want;
    };
    const Case cases[] = {
        {"resting with drift", 0.05f, -0.08f, 0.1f, 0.02f, 0.02f, 0.03f, false, false, false, false, {}},
        {"left stick up drives forwards", 0, -1, 0, 0, 0, 0, false, false, false, false, {0, 1, 0, 0, {}}},
        {"left stick right steers", 1, 0, 0, 0, 0, 0, false, false, false, false, {1, 0, 0, 0, {}}},
        {"right trigger is throttle", 0, 0, 0, 0, 0, 1, false, false, false, false, {0, 1, 1, 0, {}}},
        {"left trigger is brake", 0, 0, 0, 0, 1, 0, false, false, false, false, {0, -1, 0, 1, {}}},
        // The stick pulled back half-way outweighs a light touch of the throttle (0.15 / 0.95).
        {"the stronger of stick and triggers",
         0,
         0.575f,
         0,
         0,
         0,
         0.2f,
         false,
         false,
         false,
         false,
         {0, -0.5f, 0.15f / 0.95f, 0, {}}},
        {"right stick up and left work the first two sliders",
         0,
         0,
         -1,
         -1,
         0,
         0,
         false,
         false,
         false,
         false,
         {0, 0, 0, 0, {1, -1, 0, 0}}},
        {"shoulders and d-pad the others",
         0,
         0,
         0,
         0,
         0,
         0,
         true,
         false,
         false,
         true,
         {0, 0, 0, 0, {0, 0, -1, -1}}},
        {"both shoulders cancel", 0, 0, 0, 0, 0, 0, true, true, true, false, {0, 0, 0, 0, {0, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PadAxes a = pad_axes(c.lx, c.ly, c.rx, c.ry, c.lt, c.rt, c.lb, c.rb, c.up, c.down);
        EXPECT_NEAR(a.horizontal, c.want.horizontal, 1e-4f);
        EXPECT_NEAR(a.throttle, c.want.throttle, 1e-4f);
        EXPECT_NEAR(a.brake, c.want.brake, 1e-4f);
        EXPECT_NEAR(a.vertical, c.want.vertical, 1e-4f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.work[i], c.want.work[i], 1e-4f) << "Work" << i + 1;
    }
}

// The mouse's tilt: straight in the middle and its dead zone, full lock a tenth of the width before
// either edge, and never more beyond it.
TEST(GamepadAxes, TheMouseTiltsByItsPlaceAcrossTheWindow) {
    const std::pair<float, float> cases[] = {{640, 0}, {660, 0},  {1152, 1},      {1280, 1},      {1500, 1},
                                             {0, -1},  {128, -1}, {896, 0.4737f}, {384, -0.4737f}};
    for (const auto& [x, tilt] : cases) EXPECT_NEAR(mouse_tilt(x, 1280), tilt, 1e-3f) << x;
    EXPECT_EQ(mouse_tilt(100, 0), 0.0f) << "a window of no width";
}

TEST(GamepadAxes, SeveralControllersTakeTheLargerDeflection) {
    // After the dead zone 0.6 becomes about 0.53, which is smaller in size than the other stick's
    // -1. The comparison must ignore the sign yet keep it in the result; a plain maximum would
    // pick 0.53. The vertical 1 comes from the second controller's right trigger.
    const PadAxes a = pad_axes(0.6f, 0, 0, 0, 0, 0, false, false, false, false);
    const PadAxes b = pad_axes(-1, 0, 0, 0, 0, 1, false, false, false, false);
    const PadAxes c = combine(a, b);
    EXPECT_FLOAT_EQ(c.horizontal, -1.0f);
    EXPECT_FLOAT_EQ(c.vertical, 1.0f);
    // A controller that is gone contributes nothing: combining with rest leaves the other as it was.
    const PadAxes alone = combine(PadAxes{}, a);
    EXPECT_FLOAT_EQ(alone.horizontal, a.horizontal);
    EXPECT_FLOAT_EQ(combine(PadAxes{}, PadAxes{}).vertical, 0.0f);
}

}  // namespace
}  // namespace trackbed::engine::frontend::window
