// The follow camera shows the job: on scripted drives through the real site it never sits inside a
// heap, a building, a parked vehicle, a load or its own vehicle's body. Guards against the camera
// buried in a sand mound, behind a tall load or inside a parked truck's bed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/platform/input.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using engine::Vec3;
using engine::physics::Collider;
using engine::physics::ColliderShape;

// The solid collider (not a loose piece of material) whose volume holds `p`, with a margin of a few
// centimetres so that a camera resting against a face is not counted; null when there is none.
const Collider* SolidAround(engine::World& world, const Vec3& p) {
    constexpr float kMargin = 0.05f;
    for (const Collider* c : world.find_objects_of_type<Collider>()) {
        if (c->is_trigger || !c->game_object().active_in_hierarchy() || !c->enabled()) continue;
        const auto* body = c->attached_rigidbody();
        if (body && !body->is_kinematic && body->mass < 500.0f) continue;
        const engine::Transform& t = c->game_object().transform();
        const Vec3 scale = glm::abs(t.lossy_scale());
        const Vec3 local = t.inverse_transform_point(p) - c->center;
        switch (c->shape) {
            case ColliderShape::Box: {
                const Vec3 half = c->size * 0.5f;
                const Vec3 d = glm::abs(local) * scale - half * scale;
                if (d.x < -kMargin && d.y < -kMargin && d.z < -kMargin) return c;
                break;
            }
            case ColliderShape::Sphere: {
                const float s = std::max({scale.x, scale.y, scale.z});
                if (glm::length(local) * s < c->radius * s - kMargin) return c;
                break;
            }
            case ColliderShape::Capsule: {
                const float half = std::max(c->height * 0.5f - c->radius, 0.0f);
                const Vec3 axis{0, std::clamp(local.y, -half, half), 0};
                if (glm::length(local - axis) < c->radius - kMargin) return c;
                break;
            }
            case ColliderShape::Plane:
                if (local.y * scale.y < -kMargin) return c;
                break;
        }
    }
    return nullptr;
}

// Every following camera that has a vehicle to follow, checked once a frame.
struct CameraWatch {
    std::string first_problem;
    int frames = 0;
    void check(engine::World& world, double seconds) {
        ++frames;
        if (!first_problem.empty()) return;
        for (auto* cam : world.find_objects_of_type<engine::physics::VehicleCamera>()) {
            if (!cam->target.get() || !cam->game_object().active_in_hierarchy()) continue;
            const Vec3 p = cam->transform().position();
            if (const Collider* c = SolidAround(world, p)) {
                std::ostringstream os;
                os << cam->game_object().path() << " at (" << p.x << ", " << p.y << ", " << p.z << ") inside "
                   << c->game_object().path() << " after " << seconds << " s";
                first_problem = os.str();
            }
        }
    }
};

struct DriveCase {
    int mode;
    int level;
    const char* why;
};

void PrintTo(const DriveCase& c, std::ostream* os) {
    *os << c.mode << "-" << c.level << " (" << c.why << ")";
}

class MissionCamera : public ::testing::TestWithParam<DriveCase> {};

TEST_P(MissionCamera, StaysOutsideEverythingSolidOnTheAutopilotsDrive) {
    const DriveCase c = GetParam();
    Sim sim;
    sim.use_content();
    CameraWatch watch;
    game::AutopilotOptions options;
    options.keys = true;
    options.on_frame = [&](engine::World& world, double seconds) { watch.check(world, seconds); };
    const auto result = game::run_autopilot(sim.world(), game::MissionChoice{c.mode, c.level}, options);
    ASSERT_TRUE(result.has_value());
    EXPECT_GT(watch.frames, 60);
    EXPECT_EQ(watch.first_problem, "");
}

INSTANTIATE_TEST_SUITE_P(Drives, MissionCamera,
                         ::testing::Values(DriveCase{1, 1,
                                                     "the truck's stage hands over to the crane beside it"},
                                           DriveCase{1, 4, "through the sand pit's heaps"},
                                           DriveCase{1, 11, "up onto the transporter"},
                                           DriveCase{1, 12, "the transporter with its tall load"},
                                           DriveCase{1, 19, "rounds through the mud pit by the heaps"},
                                           DriveCase{2, 2, "along the track bed with the bed tipped"}),
                         [](const auto& param_info) {
                             return "Level" + std::to_string(param_info.param.mode) + "_" +
                                    std::to_string(param_info.param.level);
                         });

// In free roam the chosen truck starts in front of the parked dump truck: reversing into it used to put
// the camera inside its bed (open on top, so no collider holds the camera there: the box that the
// parked truck's colliders span does).
TEST(FreeRoamCamera, ReversingIntoTheParkedTruckKeepsTheCameraOutOfIt) {
    MenuSim sim;
    sim.load_scene("FreeMode");
    sim.frames(1);
    engine::GameObject& parked = sim.object("/Parked/DumpTruck");
    CameraWatch watch;
    auto& input = sim.world().service<engine::platform::Input>();
    auto* cam = sim.object("/VehicleCamera").get_component<engine::physics::VehicleCamera>();
    ASSERT_NE(cam, nullptr);
    input.press(engine::platform::Key::S);
    std::string inside_parked;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        sim.frames(1);
        watch.check(sim.world(), frame / 60.0);
        Vec3 lo{1e9f}, hi{-1e9f};
        std::vector<Collider*> parts;
        parked.get_components_in_children<Collider>(parts);
        for (const Collider* c : parts) {
            if (c->is_trigger) continue;
            lo = glm::min(lo, c->bounds_min());
            hi = glm::max(hi, c->bounds_max());
        }
        const Vec3 p = cam->transform().position();
        if (inside_parked.empty() && glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi)))
            inside_parked = "inside the parked truck after " + std::to_string(frame / 60.0) + " s";
    }
    input.release(engine::platform::Key::S);
    const Vec3 reached = cam->target.get()->transform().position();
    EXPECT_LT(reached.x, parked.transform().position().x + 10.0f) << "the reversing truck never reached it";
    EXPECT_EQ(inside_parked, "");
    EXPECT_EQ(watch.first_problem, "");
}

}  // namespace
}  // namespace trackbed::testing

namespace trackbed::testing {
namespace {

struct ViewCase {
    int level;
    const char* vehicle;
    const char* shows;
    // The operator's view, in the vehicle's frame: which side of it the camera stands on.
    float min_side;  // |x| at least, metres
    float max_z;     // z at most (negative: behind the vehicle)
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "1-" << c.level << " " << c.shows;
}

class OperatorView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(OperatorView, CSwitchesToTheWorkingPartAndBack) {
    const ViewCase c = GetParam();
    MissionSim sim;
    sim.start_mission(1, c.level);
    sim.seconds(1.0);
    engine::GameObject& vehicle = sim.object(c.vehicle);
    const engine::physics::VehicleCamera* cam = nullptr;
    for (auto* vc : sim.world().find_objects_of_type<engine::physics::VehicleCamera>())
        if (vc->target.get() && &vc->target.get()->game_object() == &vehicle) cam = vc;
    ASSERT_NE(cam, nullptr);
    auto local = [&] { return vehicle.transform().inverse_transform_point(cam->transform().position()); };
    const Vec3 chase = local();
    EXPECT_LT(std::abs(chase.x), 1.0f) << "the chase view is straight behind";
    EXPECT_LT(chase.z, -5.0f);

    sim.tap(engine::platform::Key::C);
    sim.seconds(2.0);
    const Vec3 view = local();
    EXPECT_GE(std::abs(view.x), c.min_side) << c.shows;
    EXPECT_LE(view.z, c.max_z) << c.shows;

    sim.tap(engine::platform::Key::C);
    sim.seconds(2.0);
    EXPECT_NEAR(local().x, chase.x, 0.5f) << "C again: the chase view";
    EXPECT_NEAR(local().z, chase.z, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, OperatorView,
    ::testing::Values(ViewCase{2, "/Missions/Mission02/Crane", "the hook from the side", 8, 0},
                      ViewCase{8, "/Missions/Mission08/Forklift", "the forks from the side", 4, 4},
                      ViewCase{3, "/Missions/Mission03/Truck", "the bed from behind", 2, -8}),
    [](const auto& param_info) { return std::to_string(param_info.param.level); });

}  // namespace
}  // namespace trackbed::testing
