// The vehicles' free-roam components: the same working parts as the career vehicles on the same sliders
// (the digger's boom stopping at 0 instead of 20), their own control panel shown at start without
// hiding the others, and a vehicle waiting parked (its controller off) that ignores the sliders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::SliderHandler;

constexpr float kTol = 0.05f;  // degrees

// A rig: `component` (with its part fields) on the root "Vehicle", `parts` as its children; `parked`
// gives the root a vehicle controller switched off, as the vehicles waiting on the site have.
std::string Rig(const std::string& component, const std::string& parts, bool parked = false) {
    const std::string body = parked ? R"({"type": "RigidBody", "is_kinematic": true},
                                         {"type": "VehicleController", "enabled": false},)"
                                    : "";
    return R"({"objects": [
      {"name": "FreeMode", "components": [{"type": "GamePlayScriptFreeMode", "TruckControls": "/FreeMode/Truck",
         "CraneControls": "/FreeMode/Crane", "LifterControls": "/FreeMode/Lifter", "DiggerControls": "/FreeMode/Digger"}],
       "children": [{"name": "Truck", "active": true}, {"name": "Crane", "active": false},
                    {"name": "Lifter", "active": false}, {"name": "Digger", "active": false}]},
      {"name": "Vehicle", "components": [)" +
           body + component + R"(], "children": [)" + parts + "]}]}";
}

const std::string kCrane = R"({"type": "CraneScriptFreeMode", "CraneCenter": "Center", "Arm1": "Center/Arm1",
    "Arm2": "Center/Arm1/Arm2", "CraneHand": "Center/Arm1/Arm2/Hand"})";
const std::string kCraneParts =
    R"({"name": "Center", "children": [{"name": "Arm1", "children": [{"name": "Arm2",
    "children": [{"name": "Hand"}]}]}]})";
const std::string kDigger =
    R"({"type": "DiggerScriptFreeMode", "truckBackSide": "Boom", "TruckGate": "Boom/Bucket",
    "min": -50, "max": 60})";
const std::string kDiggerParts = R"({"name": "Boom", "children": [{"name": "Bucket"}]})";
const std::string kTruck = R"({"type": "TuckScriptFreeMode", "truckBackSide": "Bed", "TruckGate": "Bed/Gate",
    "min": 0, "max": 80})";
const std::string kTruckParts = R"({"name": "Bed", "children": [{"name": "Gate"}]})";
const std::string kTransporter = R"({"type": "TransporterTuckScriptFreeMode", "TruckGate": "Ramp", "min": -55,
    "max": 57.5})";
const std::string kTransporterParts = R"({"name": "Ramp"})";

float* Slider(int n) {
    float* values[] = {&SliderHandler::Slider1Val, &SliderHandler::Slider2Val, &SliderHandler::Slider3Val,
                       &SliderHandler::Slider4Val, &SliderHandler::Slider5Val, &SliderHandler::Slider6Val,
                       &SliderHandler::Slider7Val, &SliderHandler::Slider8Val, &SliderHandler::Slider9Val};
    return values[n - 1];
}

struct PartCase {
    const char* name;
    const std::string* component;
    const std::string* parts;
    const char* part;  // path of the moving part
    int slider;
    bool about_y;       // the turntable; the others turn about x
    float start;        // degrees, written as the part's local angle
    float value;        // slider value held for one game second
    float expected;     // signed degrees after it
    const char* panel;  // the free-roam panel its start shows, or "" for none
};

const PartCase kParts[] = {
    {"CraneTurntable", &kCrane, &kCraneParts, "/Vehicle/Center", 6, true, 0, 1, -10, "/FreeMode/Crane"},
    {"CraneTurntableStopsAt90", &kCrane, &kCraneParts, "/Vehicle/Center", 6, true, 85, -1, 90,
     "/FreeMode/Crane"},
    {"CraneArm1StopsAtMinus55", &kCrane, &kCraneParts, "/Vehicle/Center/Arm1", 3, false, -50, 1, -55,
     "/FreeMode/Crane"},
    {"CraneArm2", &kCrane, &kCraneParts, "/Vehicle/Center/Arm1/Arm2", 4, false, 0, -1, 10, "/FreeMode/Crane"},
    {"CraneHandAt20", &kCrane, &kCraneParts, "/Vehicle/Center/Arm1/Arm2/Hand", 5, false, 0, 1, -20,
     "/FreeMode/Crane"},
    // The free-roam boom stops level (0), where the career boom would go on to 20.
    {"DiggerBoomStopsAt0", &kDigger, &kDiggerParts, "/Vehicle/Boom", 8, false, -30, -1, 0,
     "/FreeMode/Digger"},
    {"DiggerBoomDown", &kDigger, &kDiggerParts, "/Vehicle/Boom", 8, false, 0, 1, -50, "/FreeMode/Digger"},
    {"DiggerBucket", &kDigger, &kDiggerParts, "/Vehicle/Boom/Bucket", 9, false, 0, -0.01f, 50,
     "/FreeMode/Digger"},
    {"TruckBedTipsTo35", &kTruck, &kTruckParts, "/Vehicle/Bed", 1, false, 0, 1, -35, "/FreeMode/Truck"},
    {"TruckBedDeadZone", &kTruck, &kTruckParts, "/Vehicle/Bed", 1, false, 0, 0.4f, 0, "/FreeMode/Truck"},
    {"TruckGate", &kTruck, &kTruckParts, "/Vehicle/Bed/Gate", 2, false, 0, 1, 50, "/FreeMode/Truck"},
    // The transporter's ramp shares slider 7 with the forks, and so their panel.
    {"TransporterGate", &kTransporter, &kTransporterParts, "/Vehicle/Ramp", 7, false, 0, 1, 50,
     "/FreeMode/Lifter"},
    {"TransporterGateStops", &kTransporter, &kTransporterParts, "/Vehicle/Ramp", 7, false, 40, 1, 57.5f,
     "/FreeMode/Lifter"},
};

class FreeModeParts : public ::testing::TestWithParam<PartCase> {};

TEST_P(FreeModeParts, MoveAsTheCareerPartsAndShowTheirPanelBesideTheOthers) {
    const PartCase& c = GetParam();
    testing::Sim sim;
    sim.use_fixture({"Roam"}, {{"Roam", Rig(*c.component, *c.parts)}});
    engine::GameObject& part = sim.object(c.part);
    part.transform().set_local_euler_angles(c.about_y ? engine::Vec3{0, c.start, 0}
                                                      : engine::Vec3{c.start, 0, 0});
    *Slider(c.slider) = c.value;
    sim.seconds(1.0);
    const engine::Vec3 a = testing::LocalAngles(part);
    EXPECT_NEAR(c.about_y ? a.y : a.x, c.expected, kTol);

    EXPECT_TRUE(sim.object("/FreeMode/Truck").active_self()) << "the other panels are left as they were";
    for (const char* panel : {"/FreeMode/Crane", "/FreeMode/Lifter", "/FreeMode/Digger"})
        EXPECT_EQ(sim.object(panel).active_self(), std::string(panel) == c.panel) << panel;
}

INSTANTIATE_TEST_SUITE_P(Table, FreeModeParts, ::testing::ValuesIn(kParts),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A vehicle waiting on the site belongs to nobody yet: moving the driven vehicle's sliders must not swing
// a parked crane's arm, nor may its start put the crane panel up beside the driven vehicle's.
TEST(FreeModeParts, AParkedVehicleIgnoresTheSlidersAndShowsNoPanel) {
    testing::Sim sim;
    sim.use_fixture({"Roam"}, {{"Roam", Rig(kCrane, kCraneParts, /*parked=*/true)}});
    SliderHandler::Slider6Val = 1.0f;
    sim.seconds(1.0);
    EXPECT_NEAR(testing::LocalAngles(sim.object("/Vehicle/Center")).y, 0.0f, kTol);
    EXPECT_FALSE(sim.object("/FreeMode/Crane").active_self());
}

TEST(FreeModeForklift, ForksSlideAndStopAtTheirEnds) {
    testing::Sim sim;
    sim.use_fixture({"Roam"}, {{"Roam", Rig(R"({"type": "ForkLifterFreeMode", "FrontLifter": "Forks"})",
                                            R"({"name": "Forks", "position": [0, 0, 0.1238635]})")}});
    engine::GameObject& forks = sim.object("/Vehicle/Forks");
    SliderHandler::Slider7Val = 1.0f;
    sim.seconds(1.0);
    EXPECT_NEAR(forks.transform().local_position().y, 0.03f, 1e-3f);
    EXPECT_TRUE(sim.object("/FreeMode/Lifter").active_self());
    sim.seconds(10.0);
    EXPECT_NEAR(forks.transform().local_position().y, 0.1f, 1e-5f);
    SliderHandler::Slider7Val = -0.4f;  // the dead zone's edge moves nothing
    sim.seconds(1.0);
    EXPECT_NEAR(forks.transform().local_position().y, 0.1f, 1e-5f);
}

// The free-roam sand piece turns to sand like the mission's, 0.3 m above where it lay (without a mission
// controller to report to).
TEST(FreeModeBucket, OnlyTheBucketTurnsAPieceToSand) {
    const std::string scene = R"({"objects": [
        {"name": "Piece", "position": [0, 0.5, 0],
         "components": [{"type": "Collider", "size": [1, 1, 1], "is_trigger": true},
                        {"type": "BucketScriptFreeMode", "sandParticles": "@puff"}]},
        {"name": "Other", "position": [0, 0.5, 6],
         "components": [{"type": "Collider", "size": [1, 1, 1], "is_trigger": true},
                        {"type": "BucketScriptFreeMode", "sandParticles": "@puff"}]},
        {"name": "Bucket", "tag": "bucket", "position": [0, 0.5, -3],
         "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "size": [0.8, 0.8, 0.8]}]},
        {"name": "Wheel", "position": [0, 0.5, 3],
         "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "size": [0.8, 0.8, 0.8]}]}]})";
    testing::Sim sim;
    sim.use_fixture({"Pit"}, {{"Pit", scene}}, {{"puff", R"({"object": {"name": "Puff"}})"}});
    sim.frames(2);
    sim.object("/Bucket").transform().set_position({0, 0.5, 0});
    sim.object("/Wheel").transform().set_position({0, 0.5, 6});
    sim.frames(3);
    EXPECT_EQ(sim.find("/Piece"), nullptr);
    EXPECT_NE(sim.find("/Other"), nullptr) << "only a body tagged \"bucket\" scoops";
    engine::GameObject* puff = sim.world().find("Puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_NEAR(puff->transform().position().y, 0.8f, 1e-4f);
}

}  // namespace
}  // namespace trackbed
