// The autopilot's driver on the real vehicle physics and the real site: it follows lines of waypoints
// with a heavy truck and a light vehicle, stops on the last one and holds still there, and backs out
// of a wall it was pointed at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "game/autopilot/WaypointDriver.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using engine::Vec3;
using engine::physics::VehicleController;
using game::autopilot::WaypointDriver;

struct VehicleSpec {
    float mass, engine, brake, top_kmh, radius, half_width, half_base, steer;
    Vec3 box;
};
constexpr VehicleSpec kTruck{12000, 60000, 90000, 45, 0.6f, 1.1f, 2.6f, 30, {2.5f, 1.6f, 7.5f}};
constexpr VehicleSpec kLight{2500, 9000, 15000, 20, 0.3f, 0.7f, 1.0f, 45, {1.4f, 1.0f, 2.8f}};

VehicleController& make_vehicle(engine::World& world, const VehicleSpec& v, const Vec3& at, float yaw) {
    engine::GameObject* o = world.create_object("Vehicle");
    o->transform().set_position(at + Vec3{0, v.radius + 0.4f, 0});
    o->transform().set_euler_angles({0, yaw, 0});
    auto* c = o->add_component<engine::physics::Collider>();
    c->size = v.box;
    c->center = {0, v.box.y * 0.5f - 0.2f, 0};
    auto* vc = o->add_component<VehicleController>();
    vc->mass = v.mass;
    vc->engine_force = v.engine;
    vc->brake_force = v.brake;
    vc->top_speed_kmh = v.top_kmh;
    vc->wheel_radius = v.radius;
    vc->max_steer_angle = v.steer;
    vc->wheel_positions = {{-v.half_width, 0, v.half_base},
                           {v.half_width, 0, v.half_base},
                           {-v.half_width, 0, -v.half_base},
                           {v.half_width, 0, -v.half_base}};
    return *vc;
}

float flat_distance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Drives until arrived (or `limit` game seconds), then `hold` seconds more; returns the game seconds
// it took to arrive (or a negative number).
double drive(Sim& sim, VehicleController& vc, WaypointDriver& driver, double limit, double hold) {
    const float dt = sim.frame_seconds;
    double t = 0, arrived_at = -1;
    while (t < limit + hold) {
        const engine::Transform& tr = vc.transform();
        const auto cmd =
            driver.step(tr.position(), tr.forward(), vc.forward_speed_kmh(), vc.max_steer_angle, dt);
        vc.set_inputs(cmd.throttle, cmd.brake, cmd.steer, false, cmd.handbrake);
        sim.frames(1);
        t += dt;
        if (driver.arrived() && arrived_at < 0) arrived_at = t;
        if (arrived_at >= 0 && t > arrived_at + hold) break;
        if (arrived_at < 0 && t > limit) break;
    }
    return arrived_at;
}

struct RouteCase {
    const char* name;
    const VehicleSpec* vehicle;
    Vec3 start;
    float yaw;
    std::vector<Vec3> waypoints;
    float speed_kmh;
    double limit;  // game seconds to arrive
};

class DriverRoute : public ::testing::TestWithParam<RouteCase> {
  protected:
    void SetUp() override {
        sim.use_content();
        sim.world().instantiate_template("site");
    }
    Sim sim;
};

TEST_P(DriverRoute, ArrivesOnTheLastWaypointAndHoldsStill) {
    const RouteCase& c = GetParam();
    VehicleController& vc = make_vehicle(sim.world(), *c.vehicle, c.start, c.yaw);
    sim.seconds(1);  // settle on the suspension
    WaypointDriver driver(c.waypoints, c.speed_kmh, 4.0f);

    const double took = drive(sim, vc, driver, c.limit, 0);
    ASSERT_GE(took, 0) << "not there after " << c.limit << " s; at " << vc.transform().position().x << ", "
                       << vc.transform().position().z << ", next waypoint " << driver.next_waypoint();
    const Vec3 stop = vc.transform().position();
    EXPECT_LT(flat_distance(stop, c.waypoints.back()), 2.5f);

    // Holding: ten seconds later (a parking bar's fill) it has not crept off the spot.
    drive(sim, vc, driver, 0, 10);
    EXPECT_LT(flat_distance(vc.transform().position(), stop), 0.5f);
    EXPECT_LT(vc.speed_kmh(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, DriverRoute,
    ::testing::Values(
        RouteCase{"TruckStraight", &kTruck, {-200, 0, 20}, 0, {{-200, 0, 100}}, 35, 25},
        RouteCase{"TruckRightTurn", &kTruck, {-200, 0, -30}, 0, {{-200, 0, 0}, {-120, 0, 0}}, 30, 30},
        RouteCase{
            "TruckTwoTurns", &kTruck, {200, 0, 150}, 180, {{200, 0, 0}, {0, 0, 0}, {0, 0, -60}}, 35, 70},
        RouteCase{"LightLeftTurn", &kLight, {-100, 0, -40}, 90, {{-60, 0, -40}, {-60, 0, 0}}, 15, 40}),
    [](const ::testing::TestParamInfo<RouteCase>& i) { return std::string(i.param.name); });

// Backing up to a spot behind the vehicle and off to one side, as a truck backs its bed up to a basket:
// it arrives tail first, still facing the way it started.
TEST(Driver, ReversesAlongALineTailFirst) {
    Sim sim;
    sim.use_content();
    sim.world().instantiate_template("site");
    VehicleController& vc = make_vehicle(sim.world(), kTruck, {-190, 0, -60}, 90);  // facing east
    sim.seconds(1);
    WaypointDriver driver({{-200, 0, -60}, {-212, 0, -64}}, 6, 3.0f, {}, true);
    const double took = drive(sim, vc, driver, 40, 3);
    ASSERT_GE(took, 0) << "at " << vc.transform().position().x << ", " << vc.transform().position().z;
    EXPECT_LT(flat_distance(vc.transform().position(), {-212, 0, -64}), 2.0f);
    EXPECT_GT(vc.transform().forward().x, 0.7f)
        << "still facing east (within 45 degrees): it backed all the way";
    EXPECT_LT(vc.speed_kmh(), 1.0f);
}

TEST(Driver, BacksOutOfAWallItWasPointedAt) {
    Sim sim;
    sim.use_content();
    sim.world().instantiate_template("site");
    // Nose against the north fence, the goal behind it and to the right: no room to turn forwards.
    VehicleController& vc = make_vehicle(sim.world(), kTruck, {-60, 0, 195}, 0);
    sim.seconds(1);
    WaypointDriver driver({{-30, 0, 160}}, 20, 4.0f);
    const double took = drive(sim, vc, driver, 60, 0);
    EXPECT_GE(took, 0) << "stuck at " << vc.transform().position().x << ", " << vc.transform().position().z;
}

}  // namespace
}  // namespace trackbed::testing
