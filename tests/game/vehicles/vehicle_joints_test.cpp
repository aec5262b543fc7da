// The working parts of the crane, the digger and the trucks under their sliders: thresholds (strict,
// the exact value moves nothing), rates, both limits of each range, the unwrapping of angles read back
// in [0, 360), local versus world frames, and the clearing of the other two axes on the first move.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::SliderHandler;
using testing::LocalAngles;
using testing::WorldAngles;

constexpr float kTol = 0.05f;  // degrees

// One rig per vehicle: the component on the root and its parts as plain children.
const char* kCrane = R"({"objects": [{"name": "Crane",
  "components": [{"type": "CraneScript", "CraneCenter": "Center", "Arm1": "Center/Arm1",
                  "Arm2": "Center/Arm1/Arm2", "CraneHand": "Center/Arm1/Arm2/Hand"}],
  "children": [{"name": "Center", "children": [{"name": "Arm1", "position": [0, 1, 0],
    "children": [{"name": "Arm2", "position": [0, 0, 5], "children": [{"name": "Hand", "position": [0, 0, 4]}]}]}]}]}]})";

// The min and max here bound the bucket. The boom keeps limits of its own, -50 and 20, as the
// table for the digger shows, so changing these two numbers should leave its rows alone.
const char* kDigger = R"({"objects": [{"name": "Digger",
  "components": [{"type": "DiggerScript", "truckBackSide": "Boom", "TruckGate": "Boom/Bucket", "min": -50, "max": 60}],
  "children": [{"name": "Boom", "position": [0, 2, 1], "children": [{"name": "Bucket", "position": [0, 0, 4]}]}]}]})";

// The range of 0 to 80 belongs to the gate; the bed runs between -35 and 0 whatever is written
// here.
const char* kDumpTruck1 = R"({"objects": [{"name": "Truck",
  "components": [{"type": "TuckScript1", "truckBackSide": "Bed", "TruckGate": "Bed/Gate", "min": 0, "max": 80}],
  "children": [{"name": "Bed", "position": [0, 1.5, -3.8], "children": [{"name": "Gate", "position": [0, 1.3, 0]}]}]}]})";

// The same parts and limits as the rig above but driven by TuckScript, so that both scripts are
// held to the same end positions.
const char* kDumpTruck = R"({"objects": [{"name": "Truck",
  "components": [{"type": "TuckScript", "truckBackSide": "Bed", "TruckGate": "Bed/Gate", "min": 0, "max": 80}],
  "children": [{"name": "Bed", "position": [0, 1.5, -3.8], "children": [{"name": "Gate", "position": [0, 1.3, 0]}]}]}]})";

// Has no bed. The moving ramp is given as TruckGate, and the two limits differ in size so that
// mixing them up would be noticed.
const char* kTransporter = R"({"objects": [{"name": "Truck",
  "components": [{"type": "TransporterTuckScript", "TruckGate": "Ramp", "min": -55, "max": 57.5}],
  "children": [{"name": "Ramp", "position": [0, 1.2, -5]}]}]})";

// Gives the address of a process-wide value so that tests can set it without a panel. The pointer
// stays valid because it refers to a static member and not to the local array; n must be 1 to 10.
float* SliderValue(int n) {
    float* values[] = {&SliderHandler::Slider1Val, &SliderHandler::Slider2Val, &SliderHandler::Slider3Val,
                       &SliderHandler::Slider4Val, &SliderHandler::Slider5Val, &SliderHandler::Slider6Val,
                       &SliderHandler::Slider7Val, &SliderHandler::Slider8Val, &SliderHandler::Slider9Val,
                       &SliderHandler::Slider10Val};
    return values[n - 1];
}

// Chooses the angle that is compared. Crane parts, bucket, gates and ramp are measured against
// their parent, boom and truck bed against the world.
enum class Frame { LocalX, LocalY, WorldX };

// One row: hold a slider value for a number of frames and compare the final angle. Long runs such
// as 1200 frames check a limit, short ones check the rate.
struct JointCase {
    const char* name;
    const char* scene;
    const char* part;  // path of the moving part
    int slider;        // 1..10
    Frame frame;
    float start;     // starting angle about the axis (written as the part's local rotation)
    float value;     // the slider value held
    int frames;      // at 60 frames per second
    float expected;  // signed degrees after the frames
};

// Reads the one angle a row is about, in signed degrees: a turntable started at 270 counts as -90
// and is expected at -80 after turning by 10.
float Angle(const engine::GameObject& o, Frame f) {
    switch (f) {
        case Frame::LocalX:
            return LocalAngles(o).x;
        case Frame::LocalY:
            return LocalAngles(o).y;
        case Frame::WorldX:
            return WorldAngles(o).x;
    }
    // Reached only if f holds none of the three values above.
    return 0;
}

class JointTable : public ::testing::TestWithParam<JointCase> {};

// Places the part, holds the slider from the first frame on and checks where the part ends up. For
// bed_350_is_minus_10, the start counts as -10 and six frames at 50 degrees per second add 5,
// which gives -5.
TEST_P(JointTable, PartMovesAtItsRateWithinItsRange) {
    const JointCase& c = GetParam();
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", c.scene}});
    engine::GameObject& part = sim.object(c.part);
    // The start is written as a local rotation even for the WorldX rows. That works because the
    // rigs' roots are not rotated, so local and world pitch agree.
    part.transform().set_local_euler_angles(c.frame == Frame::LocalY ? engine::Vec3{0, c.start, 0}
                                                                     : engine::Vec3{c.start, 0, 0});
    *SliderValue(c.slider) = c.value;
    sim.frames(c.frames);
    EXPECT_NEAR(Angle(part, c.frame), c.expected, kTol) << c.name;
}

// Names the generated cases after their rows.
std::string CaseName(const ::testing::TestParamInfo<JointCase>& info) {
    return info.param.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Crane, JointTable, ::testing::Values(
    JointCase{"turntable_right", kCrane, "/Crane/Center", 6, Frame::LocalY, 0, 1, 60, -10},
    JointCase{"turntable_left", kCrane, "/Crane/Center", 6, Frame::LocalY, 0, -1, 60, 10},
    JointCase{"turntable_stops_at_minus_90", kCrane, "/Crane/Center", 6, Frame::LocalY, 0, 1, 1200, -90},
    JointCase{"turntable_stops_at_90", kCrane, "/Crane/Center", 6, Frame::LocalY, 0, -1, 1200, 90},
    JointCase{"turntable_270_is_minus_90", kCrane, "/Crane/Center", 6, Frame::LocalY, 270, -1, 60, -80},
    JointCase{"turntable_zero_moves_nothing", kCrane, "/Crane/Center", 6, Frame::LocalY, 30, 0, 60, 30},
    JointCase{"turntable_tiny_value_full_speed", kCrane, "/Crane/Center", 6, Frame::LocalY, 0, 0.001f, 60, -10},
    JointCase{"arm1_up", kCrane, "/Crane/Center/Arm1", 3, Frame::LocalX, 0, 1, 60, -10},
    JointCase{"arm1_stops_at_minus_55", kCrane, "/Crane/Center/Arm1", 3, Frame::LocalX, 0, 1, 1200, -55},
    JointCase{"arm1_stops_at_0", kCrane, "/Crane/Center/Arm1", 3, Frame::LocalX, -30, -1, 1200, 0},
    JointCase{"arm1_tiny_negative_full_speed", kCrane, "/Crane/Center/Arm1", 3, Frame::LocalX, -30, -0.001f, 60, -20},
    JointCase{"arm1_zero_moves_nothing", kCrane, "/Crane/Center/Arm1", 3, Frame::LocalX, -30, 0, 60, -30},
    JointCase{"arm2_stops_at_minus_60", kCrane, "/Crane/Center/Arm1/Arm2", 4, Frame::LocalX, 0, 1, 1200, -60},
    JointCase{"arm2_stops_at_20", kCrane, "/Crane/Center/Arm1/Arm2", 4, Frame::LocalX, 0, -1, 1200, 20},
    JointCase{"hand_turns_at_20_per_second", kCrane, "/Crane/Center/Arm1/Arm2/Hand", 5, Frame::LocalX, 0, 1, 60, -20},
    JointCase{"hand_stops_at_minus_40", kCrane, "/Crane/Center/Arm1/Arm2/Hand", 5, Frame::LocalX, 0, 1, 600, -40},
    JointCase{"hand_stops_at_70", kCrane, "/Crane/Center/Arm1/Arm2/Hand", 5, Frame::LocalX, 0, -1, 600, 70}), CaseName);

// A positive slider value lowers the angle of both parts. The rate is 50 degrees per second
// whatever the size of the value: half a second gives -25, and a value of -0.001 still moves the
// boom by 5 in six frames.
INSTANTIATE_TEST_SUITE_P(Digger, JointTable, ::testing::Values(
    JointCase{"boom_up", kDigger, "/Digger/Boom", 8, Frame::WorldX, 0, 1, 30, -25},
    JointCase{"boom_stops_at_minus_50", kDigger, "/Digger/Boom", 8, Frame::WorldX, 0, 1, 300, -50},
    JointCase{"boom_stops_at_20", kDigger, "/Digger/Boom", 8, Frame::WorldX, 0, -1, 300, 20},
    JointCase{"boom_zero_moves_nothing", kDigger, "/Digger/Boom", 8, Frame::WorldX, 10, 0, 60, 10},
    JointCase{"boom_tiny_value_full_speed", kDigger, "/Digger/Boom", 8, Frame::WorldX, 0, -0.001f, 6, 5},
    JointCase{"bucket_curls", kDigger, "/Digger/Boom/Bucket", 9, Frame::LocalX, 0, 1, 30, -25},
    JointCase{"bucket_stops_at_min", kDigger, "/Digger/Boom/Bucket", 9, Frame::LocalX, 0, 1, 300, -50},
    JointCase{"bucket_stops_at_max", kDigger, "/Digger/Boom/Bucket", 9, Frame::LocalX, 0, -1, 300, 60}), CaseName);

// Bed and gate answer the same slider sign in opposite directions: 12 frames, or 0.2 s, take the
// bed to -10 and the gate to 10. Unlike the crane and digger, these scripts have a dead zone, in
// which exactly 0.4 does nothing and 0.41 gives full speed.
INSTANTIATE_TEST_SUITE_P(Trucks, JointTable, ::testing::Values(
    JointCase{"bed_tips_up", kDumpTruck1, "/Truck/Bed", 1, Frame::WorldX, 0, 1, 12, -10},
    JointCase{"bed_stops_at_minus_35", kDumpTruck1, "/Truck/Bed", 1, Frame::WorldX, 0, 1, 300, -35},
    JointCase{"bed_comes_back_to_0", kDumpTruck1, "/Truck/Bed", 1, Frame::WorldX, -35, -1, 300, 0},
    JointCase{"bed_350_is_minus_10", kDumpTruck1, "/Truck/Bed", 1, Frame::WorldX, 350, -1, 6, -5},
    JointCase{"bed_exactly_0_4_moves_nothing", kDumpTruck1, "/Truck/Bed", 1, Frame::WorldX, -10, 0.4f, 60, -10},
    JointCase{"bed_exactly_minus_0_4_moves_nothing", kDumpTruck1, "/Truck/Bed", 1, Frame::WorldX, -10, -0.4f, 60, -10},
    JointCase{"bed_just_past_0_4_full_speed", kDumpTruck1, "/Truck/Bed", 1, Frame::WorldX, 0, 0.41f, 12, -10},
    JointCase{"gate_opens", kDumpTruck1, "/Truck/Bed/Gate", 2, Frame::LocalX, 0, 1, 12, 10},
    JointCase{"gate_stops_at_max", kDumpTruck1, "/Truck/Bed/Gate", 2, Frame::LocalX, 0, 1, 300, 80},
    JointCase{"gate_stops_at_min", kDumpTruck1, "/Truck/Bed/Gate", 2, Frame::LocalX, 40, -1, 300, 0},
    JointCase{"gate_exactly_0_4_moves_nothing", kDumpTruck1, "/Truck/Bed/Gate", 2, Frame::LocalX, 20, 0.4f, 60, 20},
    JointCase{"two_stage_truck_bed", kDumpTruck, "/Truck/Bed", 1, Frame::WorldX, 0, 1, 300, -35},
    JointCase{"two_stage_truck_gate", kDumpTruck, "/Truck/Bed/Gate", 2, Frame::LocalX, 0, 1, 300, 80},
    JointCase{"transporter_ramp_rises", kTransporter, "/Truck/Ramp", 7, Frame::LocalX, 0, 1, 300, 57.5f},
    JointCase{"transporter_ramp_lowers", kTransporter, "/Truck/Ramp", 7, Frame::LocalX, 0, -1, 300, -55},
    JointCase{"transporter_ignores_the_bed_slider", kTransporter, "/Truck/Ramp", 1, Frame::LocalX, 10, 1, 60, 10},
    JointCase{"transporter_exactly_minus_0_4", kTransporter, "/Truck/Ramp", 7, Frame::LocalX, 10, -0.4f, 60, 10}), CaseName);
// clang-format on

TEST(Joints, LocalPartLosesItsOtherAxesOnItsFirstMove) {
    // A zero in kept_axis marks a component that must be cleared. The z angle has no flag, since
    // none of the listed parts turns about z.
    struct Case {
        const char* scene;
        const char* part;
        int slider;
        engine::Vec3 kept_axis;  // which component survives
    };
    // The boom and the truck bed are left out because they move by their pitch in the world and
    // not in their parent's frame.
    const Case cases[] = {{kCrane, "/Crane/Center", 6, {0, 1, 0}},
                          {kCrane, "/Crane/Center/Arm1", 3, {1, 0, 0}},
                          {kCrane, "/Crane/Center/Arm1/Arm2/Hand", 5, {1, 0, 0}},
                          {kDigger, "/Digger/Boom/Bucket", 9, {1, 0, 0}},
                          {kDumpTruck1, "/Truck/Bed/Gate", 2, {1, 0, 0}}};
    for (const Case& c : cases) {
        // Slider values are process-wide, so the loop sets the used one back to 0 at the end of
        // each pass; the next part's first frame must run without input.
        testing::Sim sim;
        sim.use_fixture({"Rig"}, {{"Rig", c.scene}});
        engine::GameObject& part = sim.object(c.part);
        // All three angles are non-zero, so a cleared axis can be told from one that was 0 to
        // begin with.
        part.transform().set_local_euler_angles({10, 20, 30});
        // An idle frame first: the script must leave a tilted part as it is until its slider
        // moves.
        sim.frames(1);
        const engine::Vec3 before = LocalAngles(part);
        EXPECT_NEAR(before.x, 10, kTol) << c.part << ": nothing moves before the slider does";
        *SliderValue(c.slider) = 1.0f;
        sim.frames(1);
        const engine::Vec3 a = LocalAngles(part);
        // The axis the part turns about is not compared, because it has just moved by one frame's
        // worth.
        if (c.kept_axis.x == 0) {
            EXPECT_NEAR(a.x, 0, kTol) << c.part;
        }
        if (c.kept_axis.y == 0) {
            EXPECT_NEAR(a.y, 0, kTol) << c.part;
        }
        EXPECT_NEAR(a.z, 0, kTol) << c.part;
        *SliderValue(c.slider) = 0.0f;
    }
}

TEST(Joints, WorldPitchRangeIsThePitchInTheWorldNotAgainstTheBody) {
    // A truck standing on a 10-degree slope (nose down) with a 30-degree heading: the bed stops at a world
    // pitch of -35, i.e. -45 against the chassis, and keeps the truck's heading.
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", kDumpTruck1}});
    sim.object("/Truck").transform().set_euler_angles({10, 30, 0});
    SliderHandler::Slider1Val = 1.0f;
    // The bed has 45 degrees to go, from a world pitch of 10 to -35, which takes 0.9 s at its
    // rate; five seconds bring it firmly to its limit.
    sim.frames(300);
    engine::GameObject& bed = sim.object("/Truck/Bed");
    EXPECT_NEAR(WorldAngles(bed).x, -35, kTol);
    EXPECT_NEAR(WorldAngles(bed).y, 30, kTol);
    // The truck adds its own 10 degrees of pitch, so the local angle is -35 - 10 = -45. A limit
    // applied to the local angle would have stopped the bed at -35 here and at -25 in the world.
    EXPECT_NEAR(LocalAngles(bed).x, -45, kTol);

    // The digger's boom follows the same rule: its lower limit 20 in the world is 10 against the body.
    testing::Sim dig;
    dig.use_fixture({"Rig"}, {{"Rig", kDigger}});
    // The same slope without a heading, since the pitch alone decides where the boom stops.
    dig.object("/Digger").transform().set_euler_angles({10, 0, 0});
    SliderHandler::Slider8Val = -1.0f;
    dig.frames(300);
    EXPECT_NEAR(WorldAngles(dig.object("/Digger/Boom")).x, 20, kTol);
    EXPECT_NEAR(LocalAngles(dig.object("/Digger/Boom")).x, 10, kTol);
}

TEST(Joints, GateWithMinAboveMaxJumpsBetweenThem) {
    // Clamping tests lo first: below min goes to min, anything else goes to max.
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", R"({"objects": [{"name": "Truck",
      "components": [{"type": "TuckScript1", "TruckGate": "Gate", "min": 10, "max": -10}],
      "children": [{"name": "Gate"}]}]})"}});
    SliderHandler::Slider2Val = 1.0f;
    engine::GameObject& gate = sim.object("/Truck/Gate");
    // The first step brings the gate from 0 to about 0.83, which is below min, so it is set to 10.
    sim.frames(1);
    EXPECT_NEAR(LocalAngles(gate).x, 10, kTol);
    // The next step gives about 10.83. That is no longer below min but is above max, so the gate
    // goes to -10.
    sim.frames(1);
    EXPECT_NEAR(LocalAngles(gate).x, -10, kTol);
}

TEST(Joints, NothingMovesWhileTheGameIsPaused) {
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", kCrane}});
    sim.frames(1);
    sim.world().time().time_scale = 0.0f;
    // One slider for each of the four crane parts, so that all of them would move if time were
    // running.
    SliderHandler::Slider6Val = SliderHandler::Slider3Val = SliderHandler::Slider4Val =
        SliderHandler::Slider5Val = 1;
    sim.frames(120);
    // The length of the three angles together is near 0 only if no axis has moved.
    for (const char* p :
         {"/Crane/Center", "/Crane/Center/Arm1", "/Crane/Center/Arm1/Arm2", "/Crane/Center/Arm1/Arm2/Hand"})
        EXPECT_NEAR(glm::length(LocalAngles(sim.object(p))), 0, kTol) << p;
    // The sliders are still held, so movement resumes without new input. The turntable must be at
    // -10 after one second; had the 120 paused frames been made up for, it would be at -30.
    sim.world().time().time_scale = 1.0f;
    sim.frames(60);
    EXPECT_NEAR(LocalAngles(sim.object("/Crane/Center")).y, -10, kTol);
}

TEST(Joints, ARigWithoutPartsRunsQuietly) {
    // Part references the scene leaves empty are skipped rather than dereferenced.
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", R"({"objects": [
      {"name": "Crane", "components": [{"type": "CraneScript"}]},
      {"name": "Digger", "components": [{"type": "DiggerScript"}]},
      {"name": "Truck", "components": [{"type": "TuckScript"}, {"type": "TuckScript1"}, {"type": "TransporterTuckScript"}]},
      {"name": "Lifter", "components": [{"type": "ForkLifter"}]}]})"}});
    // A value of 1 is above the trucks' dead zone as well, so the scripts get as far as wanting to
    // move a part that is not there.
    for (int n = 1; n <= 10; ++n) *SliderValue(n) = 1.0f;
    sim.frames(30);
    // There is no value to compare: the test passes by getting through 30 frames without a crash.
    SUCCEED();
}

}  // namespace
}  // namespace trackbed
