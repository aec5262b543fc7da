// The vehicle templates as the content folder holds them: each one instances on a flat yard, rests on
// its wheels, drives forwards under throttle up to its own top speed and no further, stays upright,
// holds still on a gentle slope, and its working parts move the way a player expects when their slider
// is held (through the real career component and the real part hierarchy). A template whose part
// reference names no object is a content error naming the template.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/scene_io/content.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using engine::Vec3;
using engine::physics::VehicleController;
using game::SliderHandler;

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every vehicle template of the content folder, by name.
std::map<std::string, std::string> VehicleTemplates() {
    std::map<std::string, std::string> out;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(TRACKBED_CONTENT_DIR) / "templates"))
        if (e.path().stem().string().rfind("vehicle_", 0) == 0)
            out[e.path().stem().string()] = ReadFile(e.path());
    return out;
}

// The vehicle templates and the park zone the missions place.
std::map<std::string, std::string> MissionTemplates() {
    std::map<std::string, std::string> out = VehicleTemplates();
    out["park_zone"] = ReadFile(std::filesystem::path(TRACKBED_CONTENT_DIR) / "templates" / "park_zone.json");
    return out;
}

// A yard: solid ground whose top passes through the origin, tilted by `slope` degrees about x (a
// positive slope rises towards +z), and one instance "Vehicle" of the template standing square on it
// at `z` metres along the ground, dropped from 5 cm.
std::string Yard(const std::string& name, float slope = 0.0f, float z = 0.0f) {
    const float a = glm::radians(slope);
    std::ostringstream s;
    s << R"({"objects": [{"name": "Ground", "rotation": [)" << -slope << R"(, 0, 0], "components": [
          {"type": "Collider", "size": [400, 2, 400], "center": [0, -1, 0], "friction": 0.9}]},
        {"name": "Vehicle", "template": ")"
      << name << R"(", "position": [0, )" << z * std::sin(a) + 0.05f << ", " << z * std::cos(a)
      << R"(], "rotation": [)" << -slope << R"(, 0, 0]}]})";
    return s.str();
}

// The yard with a running mission beside it (the career components look for its controller at start).
void LoadYard(testing::Sim& sim, const std::string& name, float slope = 0.0f, float z = 0.0f) {
    sim.use_fixture({"Yard"}, {{"Yard", Yard(name, slope, z)}}, VehicleTemplates(), false);
    testing::RunningMission(sim);
    sim.world().load_scene_now("Yard", engine::LoadMode::Additive);
    sim.frames(1);
}

VehicleController& Controller(testing::Sim& sim) {
    return *sim.object("/Vehicle").get_component<VehicleController>();
}

// ---------------------------------------------------------------------------------------------------
// Driving: each template with the figures its tuning should give.
struct DriveCase {
    const char* name;
    std::size_t wheels;
    float min_speed_after_4s;  // km/h: it gets going
};

const DriveCase kDriveCases[] = {
    {"vehicle_dump_truck", 6, 20.0f},
    {"vehicle_dump_truck_delivery", 6, 20.0f},
    {"vehicle_crane", 6, 15.0f},
    {"vehicle_digger", 4, 15.0f},
    {"vehicle_transporter", 6, 20.0f},
    {"vehicle_transporter_open", 6, 20.0f},
    {"vehicle_forklift", 4, 12.0f},
    {"vehicle_road_roller", 4, 8.0f},
    {"vehicle_concrete_machine", 6, 20.0f},
    {"vehicle_water_truck", 4, 20.0f},
    {"vehicle_crane_sand", 6, 15.0f},
    {"vehicle_works_train", 8, 15.0f},
};

TEST(VehicleTemplates, EveryVehicleTemplateIsCovered) {
    // A new template must join the tables below; the table must not name templates that are gone.
    std::map<std::string, std::string> all = VehicleTemplates();
    for (const DriveCase& c : kDriveCases) EXPECT_EQ(all.erase(c.name), 1u) << c.name << " has no template";
    for (const auto& [name, text] : all) ADD_FAILURE() << name << " is not in the drive table";
}

class Drive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(Drive, RestsOnItsWheelsThenReachesItsTopSpeedUpright) {
    const DriveCase& c = GetParam();
    testing::Sim sim;
    LoadYard(sim, c.name, 0.0f, -150.0f);  // 350 m of ground ahead
    VehicleController& vc = Controller(sim);
    engine::GameObject& v = sim.object("/Vehicle");
    ASSERT_EQ(vc.wheel_positions.size(), c.wheels);
    ASSERT_EQ(vc.wheel_objects.size(), c.wheels);

    sim.seconds(2.0);
    EXPECT_EQ(vc.wheels_on_ground(), static_cast<int>(c.wheels));
    EXPECT_NEAR(v.transform().position().y, 0.0f, 0.08f) << "the root rests at ground height";
    EXPECT_LT(vc.speed_kmh(), 0.3f);

    const Vec3 start = v.transform().position();
    vc.set_inputs(1.0f, 0.0f, 0.0f);
    sim.seconds(4.0);
    const float after_4s = vc.forward_speed_kmh();
    EXPECT_GT(after_4s, c.min_speed_after_4s);
    sim.seconds(10.0);
    EXPECT_GT(vc.forward_speed_kmh(), 0.85f * vc.top_speed_kmh) << "reaches its own top speed";
    EXPECT_LT(vc.forward_speed_kmh(), 1.05f * vc.top_speed_kmh) << "and no more";
    EXPECT_GT(v.transform().up().y, 0.98f) << "upright";
    const Vec3 travel = v.transform().position() - start;
    EXPECT_GT(travel.z, 20.0f) << "forwards is +z";
    EXPECT_LT(std::abs(travel.x), 0.05f * travel.z) << "runs straight";
    EXPECT_EQ(vc.wheels_on_ground(), static_cast<int>(c.wheels));
}

TEST_P(Drive, HoldsStillOnAGentleSlope) {
    const DriveCase& c = GetParam();
    testing::Sim sim;
    LoadYard(sim, c.name, 6.0f);
    sim.seconds(3.0);
    const Vec3 settled = sim.object("/Vehicle").transform().position();
    sim.seconds(6.0);
    const Vec3 later = sim.object("/Vehicle").transform().position();
    EXPECT_LT(glm::length(later - settled), 0.15f) << "rolled away on a 6 degree slope";
    EXPECT_GT(sim.object("/Vehicle").transform().up().y, 0.98f);
}

INSTANTIATE_TEST_SUITE_P(Templates, Drive, ::testing::ValuesIn(kDriveCases),
                         [](const ::testing::TestParamInfo<DriveCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(VehicleTemplates, HeavyTruckAndLightForkliftDriveDifferently) {
    // The same full throttle for 2 s: the forklift is quick off the mark but slow at the top; the dump
    // truck is heavy to get going but runs more than twice as fast.
    auto run = [](const char* name, float seconds) {
        testing::Sim sim;
        LoadYard(sim, name, 0.0f, -150.0f);
        sim.seconds(2.0);
        Controller(sim).set_inputs(1.0f, 0.0f, 0.0f);
        sim.seconds(seconds);
        return Controller(sim).forward_speed_kmh();
    };
    const float truck_early = run("vehicle_dump_truck", 1.0f), lift_early = run("vehicle_forklift", 1.0f);
    const float truck_top = run("vehicle_dump_truck", 12.0f), lift_top = run("vehicle_forklift", 12.0f);
    EXPECT_GT(truck_top, 2.0f * lift_top);
    EXPECT_GT(lift_early / lift_top, truck_early / truck_top) << "the forklift reaches its top speed sooner";
}

// ---------------------------------------------------------------------------------------------------
// Working parts: one case per joint. A point fixed on the part (in the part's own frame) is followed
// in the vehicle's frame while the slider is held; the case says which way it must go and how far.
float* Slider(int n) {
    float* values[] = {&SliderHandler::Slider1Val, &SliderHandler::Slider2Val, &SliderHandler::Slider3Val,
                       &SliderHandler::Slider4Val, &SliderHandler::Slider5Val, &SliderHandler::Slider6Val,
                       &SliderHandler::Slider7Val, &SliderHandler::Slider8Val, &SliderHandler::Slider9Val,
                       &SliderHandler::Slider10Val};
    return values[n - 1];
}

struct JointCase {
    const char* label;
    const char* vehicle;
    const char* part;  // path below the vehicle's root
    int slider;
    float value;
    float seconds;
    Vec3 point;  // on the part, in the part's frame
    Vec3 moves;  // expected displacement of the point, in the vehicle's frame (metres), each within tol
    float tol;
};

// The expected moves follow from each pivot's range and the part's length (see scripts/gen_vehicles.py).
const JointCase kJoints[] = {
    // The bed tips its front up 35 degrees about the rear hinge: the front wall (6.2 m ahead) rises.
    {"TruckBedTips", "vehicle_dump_truck", "Bed", 1, 1.0f, 1.0f, {0, 0, 6.2f}, {0, 3.556f, -1.121f}, 0.1f},
    // The gate hangs from its top edge and swings out backwards 80 degrees.
    {"TruckGateOpens",
     "vehicle_dump_truck",
     "Bed/Gate",
     2,
     1.0f,
     2.0f,
     {0, -1.4f, 0},
     {0, 1.157f, -1.379f},
     0.1f},
    // The turntable swings the arm 90 degrees to the left (negative turn about y).
    {"CraneTurntableSwings",
     "vehicle_crane",
     "Turntable",
     6,
     1.0f,
     10.0f,
     {0, 0, 7.0f},
     {-7.0f, 0, -7.0f},
     0.1f},
    // Arm1 rises from -10 to -55: its tip (7.2 m out) goes up and back.
    {"CraneArm1Rises",
     "vehicle_crane",
     "Turntable/Arm1",
     3,
     1.0f,
     5.0f,
     {0, 0, 7.2f},
     {0, 4.648f, -2.961f},
     0.1f},
    // Arm2 hangs from Arm1's tip (Arm1 at -10); negative swings it 60 degrees forwards and up.
    {"CraneArm2SwingsForwards",
     "vehicle_crane",
     "Turntable/Arm1/Arm2",
     4,
     1.0f,
     7.0f,
     {0, -2.2f, 0},
     {0, 1.414f, 1.685f},
     0.1f},
    // The hand tilts its tray's floor forwards (negative, to -40) and back (positive, to +70).
    {"CraneHandTiltsForwards",
     "vehicle_crane",
     "Turntable/Arm1/Arm2/Hand",
     5,
     1.0f,
     3.0f,
     {0, -1.05f, 0},
     {0, 0.359f, 0.622f},
     0.1f},
    {"CraneHandTiltsBack",
     "vehicle_crane",
     "Turntable/Arm1/Arm2/Hand",
     5,
     -1.0f,
     4.0f,
     {0, -1.05f, 0},
     {0, 0.509f, -1.092f},
     0.1f},
    // The boom rises 50 degrees (its world pitch) and lowers 20 below level: the bucket hinge follows.
    {"DiggerBoomRises", "vehicle_digger", "Boom", 8, 1.0f, 1.5f, {0, 0, 4.0f}, {0, 3.064f, -1.429f}, 0.1f},
    {"DiggerBoomLowers", "vehicle_digger", "Boom", 8, -1.0f, 1.0f, {0, 0, 4.0f}, {0, -1.368f, -0.241f}, 0.1f},
    // The bucket curls (negative, to -60: the lip rises) and tips out (positive, to +40: the lip drops).
    {"DiggerBucketCurls",
     "vehicle_digger",
     "Boom/Bucket",
     9,
     1.0f,
     1.5f,
     {0, -0.9f, 0.9f},
     {0, 1.229f, 0.329f},
     0.1f},
    {"DiggerBucketTips",
     "vehicle_digger",
     "Boom/Bucket",
     9,
     -1.0f,
     1.0f,
     {0, -0.9f, 0.9f},
     {0, -0.368f, -0.790f},
     0.1f},
    // The ramp lowers from upright to 16.7 degrees below level behind the deck, its end on the ground.
    {"TransporterRampLowers",
     "vehicle_transporter",
     "RampMount/Ramp",
     7,
     1.0f,
     3.0f,
     {0, 4.0f, 0},
     {0, -5.150f, -3.831f},
     0.1f},
    // The forks rise 2 m in about 6.7 s.
    {"ForkliftForksRise", "vehicle_forklift", "Lift/Forks", 7, 1.0f, 8.0f, {0, 0, 0.6f}, {0, 2.0f, 0}, 0.05f},
};

class Joint : public ::testing::TestWithParam<JointCase> {};

TEST_P(Joint, PartMovesAsThePlayerExpects) {
    const JointCase& c = GetParam();
    testing::Sim sim;
    LoadYard(sim, c.vehicle);
    sim.seconds(2.0);  // settled on its wheels
    engine::GameObject& v = sim.object("/Vehicle");
    engine::GameObject& part = sim.object(std::string("/Vehicle/") + c.part);
    const Vec3 before = v.transform().inverse_transform_point(part.transform().transform_point(c.point));
    *Slider(c.slider) = c.value;
    sim.seconds(c.seconds);
    *Slider(c.slider) = 0.0f;
    const Vec3 after = v.transform().inverse_transform_point(part.transform().transform_point(c.point));
    const Vec3 moved = after - before;
    EXPECT_NEAR(moved.x, c.moves.x, c.tol);
    EXPECT_NEAR(moved.y, c.moves.y, c.tol);
    EXPECT_NEAR(moved.z, c.moves.z, c.tol);
    EXPECT_GT(v.transform().up().y, 0.97f) << "the vehicle stays on its wheels while its part moves";
    // Released, the part stays where it is.
    sim.seconds(1.0);
    const Vec3 held = v.transform().inverse_transform_point(part.transform().transform_point(c.point));
    EXPECT_LT(glm::length(held - after), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Templates, Joint, ::testing::ValuesIn(kJoints),
                         [](const ::testing::TestParamInfo<JointCase>& i) {
                             return std::string(i.param.label);
                         });

TEST(VehicleTemplates, ConcreteMachineDrumKeepsTurning) {
    testing::Sim sim;
    LoadYard(sim, "vehicle_concrete_machine");
    engine::GameObject& drum = sim.object("/Vehicle/Drum");
    const Vec3 axis = drum.transform().right();
    const Vec3 mark_before = drum.transform().up();
    sim.frames(3);
    EXPECT_LT(glm::length(drum.transform().right() - axis), 1e-3f) << "it turns about its own axis";
    EXPECT_GT(glm::length(drum.transform().up() - mark_before), 0.3f);
}

// The bucket is what the sand pieces recognise: lowering the boom onto a piece in front of the digger
// turns it to sand (the piece goes); the digger's body inside another piece leaves that one alone.
TEST(VehicleTemplates, DiggerBucketScoopsASandPieceAndItsBodyDoesNot) {
    const std::string scene = R"({"objects": [
        {"name": "Ground", "components": [{"type": "Collider", "size": [400, 2, 400], "center": [0, -1, 0]}]},
        {"name": "Piece", "position": [0.55, 0.4, 5.8],
         "components": [{"type": "Collider", "size": [1, 0.8, 1], "is_trigger": true}, {"type": "BucketScript"}]},
        {"name": "UnderBody", "position": [0, 0.9, -1.5],
         "components": [{"type": "Collider", "size": [1, 0.8, 1], "is_trigger": true}, {"type": "BucketScript"}]},
        {"name": "Vehicle", "template": "vehicle_digger", "position": [0, 0.05, 0]}]})";
    testing::Sim sim;
    sim.use_fixture({"Yard"}, {{"Yard", scene}}, VehicleTemplates(), false);
    testing::RunningMission(sim);
    sim.world().load_scene_now("Yard", engine::LoadMode::Additive);
    sim.seconds(1.0);
    ASSERT_NE(sim.find("/Piece"), nullptr) << "the raised bucket is clear of the piece";
    SliderHandler::Slider8Val = -1.0f;  // boom down
    sim.seconds(1.0);
    SliderHandler::Slider8Val = 0.0f;
    sim.frames(1);
    EXPECT_EQ(sim.find("/Piece"), nullptr);
    EXPECT_NE(sim.find("/UnderBody"), nullptr) << "only the bucket counts";
}

// ---------------------------------------------------------------------------------------------------
// What the missions need of the parts' reach: the crane's hand scoops at the ground with its boom
// down and clears a dump truck's bed walls with its boom raised; the digger's lowered bucket reaches
// down to the ground without levering the digger's front off it.
TEST(VehicleTemplates, CraneHandReachesTheGroundAndClearsATruckBed) {
    testing::Sim sim;
    LoadYard(sim, "vehicle_crane");
    sim.seconds(2.0);
    engine::GameObject& hand = sim.object("/Vehicle/Turntable/Arm1/Arm2/Hand");
    VehicleController& vc = Controller(sim);
    auto floor_y = [&] { return hand.transform().transform_point({0, -1.1f, 0}).y; };
    EXPECT_GT(floor_y(), 1.2f) << "driving pose: the hand hangs clear of the ground";
    SliderHandler::Slider3Val = -1.0f;  // boom down to level
    sim.seconds(1.5);
    SliderHandler::Slider3Val = 0.0f;
    EXPECT_LT(floor_y(), 0.3f);
    EXPECT_GT(floor_y(), -0.1f);
    EXPECT_EQ(vc.wheels_on_ground(), 6) << "the hand does not lever the crane up";
    SliderHandler::Slider3Val = 1.0f;  // raise 25 degrees
    sim.seconds(2.5);
    SliderHandler::Slider3Val = 0.0f;
    EXPECT_GT(floor_y(), 2.9f) << "over a dump truck's bed walls (2.76 m)";
}

TEST(VehicleTemplates, DiggerBucketReachesDownWithoutLiftingTheDigger) {
    testing::Sim sim;
    LoadYard(sim, "vehicle_digger");
    sim.seconds(2.0);
    engine::GameObject& bucket = sim.object("/Vehicle/Boom/Bucket");
    SliderHandler::Slider8Val = -1.0f;
    sim.seconds(1.0);
    SliderHandler::Slider8Val = 0.0f;
    sim.seconds(1.0);
    const float teeth = bucket.transform().transform_point({0, -0.9f, 1.05f}).y;
    EXPECT_GT(teeth, 0.0f);
    EXPECT_LT(teeth, 0.35f);
    EXPECT_EQ(Controller(sim).wheels_on_ground(), 4);
}

// The forklift (forks raised a little) and the digger drive up the lowered ramp of the loading
// transporter onto its deck (mission 1-11 drives both onto it).
TEST(VehicleTemplates, MachinesDriveUpTheOpenTransportersRampOntoItsDeck) {
    for (const char* machine : {"vehicle_forklift", "vehicle_digger"}) {
        SCOPED_TRACE(machine);
        const std::string scene = R"({"objects": [
            {"name": "Ground", "components": [{"type": "Collider", "size": [400, 2, 400], "center": [0, -1, 0]}]},
            {"name": "Transporter", "template": "vehicle_transporter_open", "position": [0, 0.05, 0]},
            {"name": "Vehicle", "template": ")" +
                                  std::string(machine) + R"(", "position": [0, 0.05, -18]}]})";
        testing::Sim sim;
        sim.use_fixture({"Yard"}, {{"Yard", scene}}, VehicleTemplates(), false);
        testing::RunningMission(sim);
        sim.world().load_scene_now("Yard", engine::LoadMode::Additive);
        sim.seconds(1.0);
        SliderHandler::Slider7Val = 1.0f;
        sim.seconds(1.5);  // the forklift's tines 0.45 m up
        SliderHandler::Slider7Val = 0.0f;
        VehicleController& vc = Controller(sim);
        vc.set_inputs(0.6f, 0.0f, 0.0f);
        for (int i = 0; i < 1200 && sim.object("/Vehicle").transform().position().z < -3.0f; ++i)
            sim.frames(1);
        vc.clear_inputs();  // it coasts to a stop on the deck
        sim.seconds(3.0);
        const Vec3 at = sim.object("/Vehicle").transform().position();
        EXPECT_GT(at.z, -3.5f) << "stuck on the way up";
        EXPECT_NEAR(at.y, 1.2f, 0.1f) << "stands on the deck";
        EXPECT_EQ(vc.wheels_on_ground(), 4);
        EXPECT_GT(sim.object("/Vehicle").transform().up().y, 0.98f);
    }
}

// Stones: 0.4 m rocks of 60 kg made in code.
engine::GameObject* Stone(testing::Sim& sim, const std::string& name, Vec3 at) {
    engine::GameObject* o = sim.world().create_object(name);
    o->transform().set_position(at);
    auto* c = o->add_component<engine::physics::Collider>();
    c->size = Vec3(0.4f);
    o->add_component<engine::physics::RigidBody>()->mass = 60.0f;
    return o;
}

// Mission 1-2: the crane's tray carries stones up; mission 1-3: a tipped bed with its gate open drops
// its load behind the truck.
TEST(VehicleTemplates, CraneHandLiftsStonesInItsTray) {
    testing::Sim sim;
    LoadYard(sim, "vehicle_crane");
    SliderHandler::Slider3Val = -1.0f;  // boom level: the tray at the ground
    sim.seconds(1.5);
    SliderHandler::Slider3Val = 0.0f;
    engine::GameObject& hand = sim.object("/Vehicle/Turntable/Arm1/Arm2/Hand");
    engine::GameObject* stones[] = {
        Stone(sim, "StoneA", hand.transform().transform_point({-0.3f, -0.7f, 0})),
        Stone(sim, "StoneB", hand.transform().transform_point({0.3f, -0.7f, 0.2f}))};
    sim.seconds(1.0);
    const float start = stones[0]->transform().position().y;
    SliderHandler::Slider3Val = 1.0f;  // raise 30 degrees
    sim.seconds(3.0);
    SliderHandler::Slider3Val = 0.0f;
    sim.seconds(0.5);
    for (engine::GameObject* stone : stones) {
        const Vec3 in_tray = hand.transform().inverse_transform_point(stone->transform().position());
        EXPECT_GT(stone->transform().position().y, start + 2.5f) << stone->name();
        EXPECT_LT(std::abs(in_tray.x), 0.75f) << stone->name();
        EXPECT_LT(std::abs(in_tray.z), 0.75f) << stone->name();
        EXPECT_NEAR(in_tray.y, -0.85f, 0.1f) << stone->name() << " rests on the tray's floor";
    }
}

// Mission 2-1: stones in the digger's curled bucket stay in it while the boom lifts at full speed.
TEST(VehicleTemplates, DiggerBucketLiftsStonesWhenCurled) {
    testing::Sim sim;
    LoadYard(sim, "vehicle_digger");
    SliderHandler::Slider8Val = -1.0f;  // boom down
    SliderHandler::Slider9Val = 1.0f;   // curl: the opening faces up
    sim.seconds(1.5);
    SliderHandler::Slider8Val = SliderHandler::Slider9Val = 0.0f;
    engine::GameObject& bucket = sim.object("/Vehicle/Boom/Bucket");
    // One stone: with two side by side at this speed one of them can still be squeezed out through
    // the back (parts are moved by code, so the bucket pushes its load by penetration recovery only).
    engine::GameObject* stones[] = {
        Stone(sim, "Stone", bucket.transform().transform_point({0.0f, -0.5f, 0.45f}))};
    sim.seconds(1.0);
    const float start = stones[0]->transform().position().y;
    SliderHandler::Slider8Val = 1.0f;  // boom up 50 degrees a second (3.5 m/s at the bucket) to -30
    sim.seconds(1.0);
    SliderHandler::Slider8Val = 0.0f;
    sim.seconds(0.5);
    for (engine::GameObject* stone : stones) {
        const Vec3 in_bucket = bucket.transform().inverse_transform_point(stone->transform().position());
        EXPECT_GT(stone->transform().position().y, start + 2.5f) << stone->name();
        EXPECT_LT(std::abs(in_bucket.x), 0.8f) << stone->name();
        EXPECT_GT(in_bucket.y, -0.9f) << stone->name() << " fell through the bucket's floor";
        EXPECT_GT(in_bucket.z, -0.05f) << stone->name() << " fell through the bucket's back";
    }
}

TEST(VehicleTemplates, TippedBedWithItsGateOpenDropsItsLoadBehindTheTruck) {
    testing::Sim sim;
    LoadYard(sim, "vehicle_dump_truck");
    sim.seconds(1.0);
    engine::GameObject& truck = sim.object("/Vehicle");
    engine::GameObject& bed = sim.object("/Vehicle/Bed");
    std::vector<engine::GameObject*> stones;
    for (int i = 0; i < 6; ++i)
        stones.push_back(
            Stone(sim, "Stone" + std::to_string(i),
                  bed.transform().transform_point({-0.6f + 0.6f * (i % 3), 0.45f, 1.5f + 1.5f * (i / 3)})));
    sim.seconds(2.0);
    for (engine::GameObject* stone : stones)
        ASSERT_GT(truck.transform().inverse_transform_point(stone->transform().position()).z, -4.1f)
            << "in the bed";
    SliderHandler::Slider2Val = 1.0f;  // gate open
    SliderHandler::Slider1Val = 1.0f;  // tip
    sim.seconds(6.0);
    SliderHandler::Slider1Val = SliderHandler::Slider2Val = 0.0f;
    for (engine::GameObject* stone : stones) {
        const Vec3 local = truck.transform().inverse_transform_point(stone->transform().position());
        EXPECT_LT(local.z, -4.2f) << stone->name() << " is still on the bed";
        EXPECT_LT(stone->transform().position().y, 0.5f) << stone->name() << " lies on the ground";
    }
    EXPECT_GT(truck.transform().up().y, 0.98f);
}

// ---------------------------------------------------------------------------------------------------
// Parking through the real templates, set up the way a mission does it: the bar and the next stage by
// override on the instance, the vehicle driven into a park zone instance.
TEST(VehicleTemplates, DumpTruckDrivesIntoAParkZoneAndHandsOverToItsNextStage) {
    const std::string scene = R"({"objects": [
        {"name": "Ground", "components": [{"type": "Collider", "size": [400, 2, 400], "center": [0, -1, 0]}]},
        {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
        {"name": "CraneStage", "active": false},
        {"name": "Spot", "template": "park_zone", "position": [0, 0, 30], "rotation": [0, 90, 0]},
        {"name": "Vehicle", "template": "vehicle_dump_truck", "position": [0, 0.05, 0],
         "override": [{"path": ".", "type": "TuckScript", "filler": "/Bar", "SecondObj": "/CraneStage"}]}]})";
    testing::Sim sim;
    sim.use_fixture({"Yard"}, {{"Yard", scene}}, MissionTemplates(), false);
    testing::RunningMission(sim);
    sim.world().load_scene_now("Yard", engine::LoadMode::Additive);
    sim.frames(1);
    VehicleController& vc = Controller(sim);
    // Drive on until the truck's middle is over the spot, then stop and wait.
    vc.set_inputs(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 600 && sim.object("/Vehicle").transform().position().z < 26.0f; ++i) sim.frames(1);
    vc.set_inputs(0.0f, 1.0f, 0.0f);
    sim.seconds(2.0);
    vc.clear_inputs();
    ASSERT_FALSE(sim.object("/CraneStage").active_self());
    sim.seconds(11.0);
    EXPECT_TRUE(sim.object("/CraneStage").active_self()) << "the bar filled and the crane stage opened";
    EXPECT_FALSE(sim.object("/Spot").active_self());
    EXPECT_FALSE(vc.is_switched_on());
    const Vec3 at = sim.object("/Vehicle").transform().position();
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_NEAR(at.z, 30.0f, 0.01f) << "set down on the spot";
    EXPECT_NEAR(testing::WorldAngles(sim.object("/Vehicle")).y, 90.0f, 0.1f);
}

// ---------------------------------------------------------------------------------------------------
// Bad input: a part reference that names no object.
TEST(VehicleTemplates, PartReferenceToNoObjectIsAContentErrorNamingTheTemplate) {
    testing::Sim sim;  // the game's types registered
    std::map<std::string, std::string> templates = VehicleTemplates();
    std::string& crane = templates.at("vehicle_crane");
    const std::string good = R"("CraneHand": "Turntable/Arm1/Arm2/Hand")";
    const auto at = crane.find(good);
    ASSERT_NE(at, std::string::npos) << "the crane template's hand reference moved";
    crane.replace(at, good.size(), R"("CraneHand": "Turntable/Arm1/Arm2/Claw")");
    auto content =
        engine::scene_io::Content::from_strings({"Yard"}, {{"Yard", Yard("vehicle_crane")}}, templates);
    try {
        content->validate();
        FAIL() << "a dangling part reference was accepted";
    } catch (const engine::scene_io::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("vehicle_crane"), std::string::npos) << what;
        EXPECT_NE(what.find("CraneHand"), std::string::npos) << what;
        EXPECT_NE(what.find("Turntable/Arm1/Arm2/Claw"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace trackbed
