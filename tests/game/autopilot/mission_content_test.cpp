// The drive-and-park missions as authored in the GamePlay scene: each stage's vehicle shows its panel,
// its park spot (tagged "park") is switched on and tracked by the radar, its camera follows it; the
// truck of a truck-then-crane mission hands over to the crane stage (objective entry 1, the radar's next
// target, the crane's panel and camera), and the crane's sliders reach its arm through the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/shape.hpp"
#include "engine/ui/ui_actions.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/RadarScript.hpp"
#include "tests/support/mission_harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed::testing {
namespace {

namespace gp = gameplay;
using engine::physics::VehicleController;

struct StageCase {
    int level;
    const char* vehicle;  // the stage's vehicle
    const char* spot;     // its park zone
    const char* panel;    // the control panel it shows (nullptr: it shows none)
};

void PrintTo(const StageCase& c, std::ostream* os) {
    *os << "level " << c.level << " " << c.vehicle;
}

int Layer(const char* name) {
    return *engine::layer_from_name(name);
}

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The camera that the window draws from: the follow camera of the highest depth.
const engine::physics::VehicleCamera* DrawnCamera(engine::World& world) {
    const engine::physics::VehicleCamera* best = nullptr;
    int depth = -1;
    for (auto* vc : world.find_objects_of_type<engine::physics::VehicleCamera>()) {
        auto* cam = vc->get_component<engine::render::Camera>();
        if (cam && cam->main && cam->depth > depth) {
            best = vc;
            depth = cam->depth;
        }
    }
    return best;
}

// Checks what the player sees of a stage that has just begun.
void ExpectStageShown(MissionSim& sim, const StageCase& c) {
    engine::GameObject& vehicle = sim.object(c.vehicle);
    engine::GameObject& spot = sim.object(c.spot);
    auto* controller = vehicle.get_component<VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->is_switched_on());
    EXPECT_TRUE(spot.active_in_hierarchy()) << "the stage's spot is switched on when the stage starts";
    EXPECT_TRUE(spot.compare_tag("park"));
    if (c.panel) {
        EXPECT_TRUE(sim.shown(c.panel)) << c.panel;
    }

    // The radar tracks the spot; it lies beyond the radar's circle, so its border marker shows.
    EXPECT_EQ(game::RadarScript::trackedObjects.get(), &spot);
    auto* radar = game::RadarScript::instance.get();
    ASSERT_NE(radar, nullptr);
    ASSERT_EQ(radar->Markers().size(), 1u);
    ASSERT_EQ(radar->BorderMarkers().size(), 1u);
    EXPECT_GT(FlatDistance(vehicle.transform().position(), spot.transform().position()),
              radar->switchDistance);
    EXPECT_EQ(radar->BorderMarkers()[0]->layer(), Layer("Radar"));
    EXPECT_EQ(radar->Markers()[0]->layer(), Layer("Invisible"));

    const auto* camera = DrawnCamera(sim.world());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->target.get(), controller) << "the drawn camera follows the stage's vehicle";
}

class DriveAndParkStage : public ::testing::TestWithParam<StageCase> {};

TEST_P(DriveAndParkStage, StartsWithItsPanelSpotRadarAndCamera) {
    const StageCase c = GetParam();
    MissionSim sim;
    sim.start_mission(1, c.level);
    sim.frames(2);
    ExpectStageShown(sim, c);
    // Only this mission's content runs: every active vehicle of the scene belongs to it.
    char mission[32];
    std::snprintf(mission, sizeof mission, "/Missions/Mission%02d/", c.level);
    for (auto* other : sim.world().find_objects_of_type<VehicleController>())
        EXPECT_EQ(other->game_object().path().rfind(mission, 0), 0u) << other->game_object().path();
}

INSTANTIATE_TEST_SUITE_P(
    Missions, DriveAndParkStage,
    ::testing::Values(StageCase{1, "/Missions/Mission01/TruckStage/Truck",
                                "/Missions/Mission01/TruckStage/TruckSpot", "/Canvas/Controls/TruckControls"},
                      StageCase{6, "/Missions/Mission06/Truck", "/Missions/Mission06/Spot",
                                "/Canvas/Controls/TruckControls"},
                      StageCase{12, "/Missions/Mission12/Truck", "/Missions/Mission12/Spot", nullptr},
                      StageCase{13, "/Missions/Mission13/TruckStage/Truck",
                                "/Missions/Mission13/TruckStage/TruckSpot", "/Canvas/Controls/TruckControls"},
                      StageCase{18, "/Missions/Mission18/Truck", "/Missions/Mission18/Spot",
                                "/Canvas/Controls/TruckControls"}),
    [](const ::testing::TestParamInfo<StageCase>& i) { return "Level" + std::to_string(i.param.level); });

class TruckThenCrane : public ::testing::TestWithParam<int> {};

TEST_P(TruckThenCrane, ParkedTruckHandsOverToTheCraneStage) {
    const int level = GetParam();
    char m[32];
    std::snprintf(m, sizeof m, "/Missions/Mission%02d", level);
    const std::string mission = m;
    MissionSim sim;
    sim.load_mission(1, level);
    sim.frames(1);
    // The truck set down on its spot while the game waits behind the objective (a test may; the
    // autopilot drives there).
    engine::GameObject& truck = sim.object(mission + "/TruckStage/Truck");
    truck.transform().set_position(sim.object(mission + "/TruckStage/TruckSpot").transform().position());
    truck.transform().set_rotation(sim.object(mission + "/TruckStage/TruckSpot").transform().rotation());
    sim.click(gp::kStart);
    ASSERT_FALSE(sim.shown(mission + "/CraneStage"));

    sim.seconds(10.5);  // the parking bar fills in 10 game seconds
    ASSERT_TRUE(sim.shown(mission + "/CraneStage")) << "the truck handed nothing over";
    EXPECT_FALSE(truck.get_component<VehicleController>()->is_switched_on());
    EXPECT_FALSE(sim.shown(mission + "/TruckStage/TruckSpot"));
    EXPECT_TRUE(sim.shown(gp::kObjective));
    EXPECT_EQ(sim.text(gp::kObjectiveText), "2. Drive crane towards the position");
    EXPECT_FLOAT_EQ(sim.fill(gp::kTaskBar), 0.0f) << "the crane starts with an empty bar";
    sim.click(gp::kStart);
    sim.frames(2);
    ExpectStageShown(sim, {level, (mission + "/CraneStage/Crane").c_str(),
                           (mission + "/CraneStage/CraneSpot").c_str(), "/Canvas/Controls/CraneControls"});
    EXPECT_FALSE(sim.shown("/Canvas/Controls/TruckControls"));

    // The parked truck stays clear of the crane's zone: its switched-off TuckScript still hears trigger
    // stays, and with the shared bar full it would set itself down on the crane's spot and empty the bar
    // before the crane could complete.
    engine::GameObject& crane_spot = sim.object(mission + "/CraneStage/CraneSpot");
    const float zone_half_width = crane_spot.get_component<engine::physics::Collider>()->size.x / 2;
    const float truck_half_width = 1.4f;  // the dump truck is 2.7 m wide
    EXPECT_GT(std::abs(truck.transform().position().x - crane_spot.transform().position().x),
              zone_half_width + truck_half_width);

    // The crane panel's turntable slider turns the crane's turntable through the scene's SliderHandler.
    engine::GameObject& turntable = sim.object(mission + "/CraneStage/Crane/Turntable");
    const float before = LocalAngles(turntable).y;
    ASSERT_FALSE(
        engine::ui::set_slider(sim.world(), "/Canvas/Controls/CraneControls/Slider6", -1.0f).has_value());
    sim.seconds(2);
    ASSERT_FALSE(
        engine::ui::set_slider(sim.world(), "/Canvas/Controls/CraneControls/Slider6", 0.0f).has_value());
    EXPECT_NEAR(LocalAngles(turntable).y - before, 20.0f, 1.0f) << "10 degrees per game second to the right";
}

INSTANTIATE_TEST_SUITE_P(Missions, TruckThenCrane, ::testing::Values(1, 13),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });

// The basket counts stones that fell into it, not those still on the bed of a truck backed over it:
// level 15's truck starts with its back to the basket, and one held too long on reverse rolls over it.
TEST(BasketMission, CountsNothingWhileTheStonesStayOnTheBedOfATruckBackedOverIt) {
    MissionSim sim;
    sim.start_mission(1, 15);
    sim.frames(2);
    const engine::Vec3 start = sim.object("/Missions/Mission15/Truck").transform().position();
    auto& input = sim.world().service<engine::platform::Input>();
    input.press(engine::platform::Key::S);
    sim.seconds(7);
    input.release(engine::platform::Key::S);
    input.press(engine::platform::Key::Space);
    sim.seconds(2);
    input.release(engine::platform::Key::Space);
    const engine::Vec3 basket = sim.object("/Missions/Mission15/Basket").transform().position();
    const engine::Vec3 at = sim.object("/Missions/Mission15/Truck").transform().position();
    ASSERT_LT(std::hypot(at.x - basket.x, at.z - basket.z), 5.0f)
        << "the truck went from (" << start.x << ", " << start.z << ") to (" << at.x << ", " << at.z
        << "), not over the basket";
    EXPECT_FLOAT_EQ(sim.fill(gp::kTaskBar), 0.0f) << "stones on the bed were counted";
    EXPECT_FALSE(game::GamePlayScript::GameComplete);
}

}  // namespace
}  // namespace trackbed::testing
