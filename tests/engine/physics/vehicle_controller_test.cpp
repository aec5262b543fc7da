// The drivable vehicle as a player meets it: it accelerates to its top speed, steers, brakes, reverses,
// stands still on flat ground and gentle slopes, stops obeying when switched off or parked, takes its
// tuning from content, and reads whichever drive controls the control scheme names. Also the two
// cameras that follow it.
#include "engine/physics/vehicle_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/follow_camera.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/drive_controls.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/physics_harness.hpp"

namespace {

namespace tt = trackbed::testing;
using namespace trackbed::engine;
using physics::RigidBody;
using physics::VehicleController;
using platform::Key;

// A 400 m ground (tilted by `slope` degrees, rising towards +z) and the harness vehicle on it, facing
// +z, settled on its wheels. The vehicle starts 150 m before the middle so that it has room to run.
struct Road {
    tt::Sim sim;
    VehicleController* car = nullptr;
    float slope;

    explicit Road(float slope_degrees = 0.0f, tt::VehicleSpec spec = {}, float extent = 400.0f)
        : slope(slope_degrees) {
        World& w = sim.world();
        tt::make_ground(w, 0.0f, slope, extent);
        const float z = -150.0f * std::cos(glm::radians(slope));
        const float y = -150.0f * std::sin(glm::radians(slope));
        car = tt::make_vehicle(w, "Car", Vec3(0, y, z), spec);
        car->transform().set_euler_angles(Vec3(-slope, 0, 0));
        sim.seconds(2.0);
    }
    Transform& t() { return car->transform(); }
    physics::PhysicsWorld& physics() { return physics::physics(sim.world()); }
    void steps(int n) {
        const auto end = physics().step_count() + n;
        while (physics().step_count() < end) sim.frames(1);
    }
    // Runs `s` game seconds and returns the largest distance the vehicle was from where it began.
    float wander(double s) {
        const Vec3 from = t().position();
        float most = 0;
        for (int i = 0; i < static_cast<int>(s * 10); ++i) {
            sim.seconds(0.1);
            most = std::max(most, glm::length(t().position() - from));
        }
        return most;
    }
};

// Tilt between the vehicle's up and the ground's normal, degrees.
float tilt_degrees(const Road& r) {
    const Vec3 normal = glm::angleAxis(glm::radians(-r.slope), kRight) * kUp;
    return glm::degrees(std::acos(std::clamp(glm::dot(r.car->transform().up(), normal), -1.0f, 1.0f)));
}

TEST(VehicleDriving, AcceleratesToItsTopSpeedStraightAndUpright) {
    Road r;
    const Vec3 start = r.t().position();
    r.car->set_inputs(1, 0, 0);
    r.sim.seconds(2.0);
    const float after_two = r.car->speed_kmh();
    EXPECT_GT(after_two, 15.0f) << "full throttle gets going";
    r.sim.seconds(8.0);
    EXPECT_NEAR(r.car->speed_kmh(), 60.0f, 1.5f) << "holds its top speed";
    EXPECT_NEAR(r.car->forward_speed_kmh(), r.car->speed_kmh(), 0.2f) << "all of it forwards";
    EXPECT_GT(r.t().position().z - start.z, 100.0f);
    EXPECT_LT(std::abs(r.t().position().x - start.x), 0.5f) << "no steering, no drift sideways";
    EXPECT_LT(tilt_degrees(r), 1.0f);
    EXPECT_EQ(r.car->wheels_on_ground(), 4);

    // Nitro raises both the force and the top speed.
    r.car->set_inputs(1, 0, 0, true);
    r.sim.seconds(4.0);
    EXPECT_GT(r.car->speed_kmh(), 68.0f);
    EXPECT_TRUE(r.car->nitro_input());
}

TEST(VehicleDriving, SteersTheWayItIsAskedWithoutTipping) {
    for (const float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        Road r;
        r.car->set_inputs(1, 0, 0);
        r.sim.seconds(2.5);
        r.car->set_inputs(0.5f, 0, steer);
        r.sim.seconds(2.0);
        EXPECT_GT(tt::heading_degrees(r.car->game_object()) * steer, 30.0f) << "+1 turns right (towards +x)";
        EXPECT_GT(r.car->steer_angle() * steer, 5.0f);
        EXPECT_LT(tilt_degrees(r), 8.0f) << "leans a little in the turn at most";
        EXPECT_EQ(r.car->wheels_on_ground(), 4);
        // Straight again: the wheels come back to the middle.
        r.car->set_inputs(0, 0, 0);
        r.sim.seconds(1.0);
        EXPECT_NEAR(r.car->steer_angle(), 0.0f, 1e-3f);
    }
}

TEST(VehicleDriving, BrakesToAStopThenReversesUpToItsReverseSpeed) {
    Road r;
    r.car->set_inputs(1, 0, 0);
    r.sim.seconds(3.0);
    ASSERT_GT(r.car->speed_kmh(), 30.0f);
    r.car->set_inputs(0, 1, 0);
    r.steps(1);  // the reading is the motion over a step: the brake shows from the next one
    float last = r.car->speed_kmh();
    int steps_to_stop = 0;
    while (r.car->forward_speed_kmh() > 1.5f && steps_to_stop < 500) {
        r.steps(1);
        ++steps_to_stop;
        EXPECT_LE(r.car->speed_kmh(), last + 0.05f) << "braking never speeds up";
        last = r.car->speed_kmh();
        EXPECT_FALSE(r.car->reversing());
    }
    EXPECT_LT(steps_to_stop, 250) << "stops within 5 s from over 30 km/h";
    r.sim.seconds(5.0);
    EXPECT_TRUE(r.car->reversing()) << "holding the brake while stopped reverses";
    EXPECT_NEAR(r.car->forward_speed_kmh(), -15.0f, 1.0f) << "up to reverse_speed_kmh";

    // Throttle while rolling backwards brakes first, then drives forwards.
    r.car->set_inputs(1, 0, 0);
    r.steps(1);
    EXPECT_FALSE(r.car->reversing());
    r.sim.seconds(3.0);
    EXPECT_GT(r.car->forward_speed_kmh(), 5.0f);
}

// A vehicle standing on its wheels used to read about 0.7 km/h: Bullet's velocity after a step holds the
// suspension's push against the next step's gravity. A parked truck's chain scrolled and its speed
// read-out never showed 0.
TEST(VehicleDriving, StandingStillReadsNoSpeed) {
    for (const float slope : {0.0f, 8.0f}) {
        SCOPED_TRACE(slope);
        Road r(slope);
        EXPECT_LT(r.wander(3.0), 0.01f);
        // What is left is the suspension settling by a fraction of a millimetre per step.
        EXPECT_LT(r.car->speed_kmh(), 0.2f);
        EXPECT_LT(std::abs(r.car->forward_speed_kmh()), 0.05f);
        // Driving reads the distance covered: about one fixed step's worth per step.
        r.car->set_inputs(1, 0, 0);
        r.sim.seconds(3.0);
        const Vec3 before = r.t().position();
        const float reading = r.car->speed_kmh();
        r.steps(10);
        const float measured = glm::length(r.t().position() - before) / 0.2f * 3.6f;
        EXPECT_NEAR(reading, measured, 0.05f * measured);
    }
}

TEST(VehicleDriving, SwitchedOffItStopsObeyingAndHoldsStill) {
    struct Case {
        const char* name;
        void (*off)(VehicleController&);
        void (*on)(VehicleController&);
    };
    const Case cases[] = {
        {"switched off", [](VehicleController& v) { v.set_switched_on(false); },
         [](VehicleController& v) { v.set_switched_on(true); }},
        {"component disabled", [](VehicleController& v) { v.set_enabled(false); },
         [](VehicleController& v) { v.set_enabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        r.car->set_inputs(1, 0, 1);
        r.sim.seconds(3.0);
        ASSERT_GT(r.car->speed_kmh(), 20.0f);
        c.off(*r.car);
        r.sim.seconds(4.0);  // the driver still holds full throttle and full right
        EXPECT_LT(r.car->speed_kmh(), 0.1f) << "brakes to a stop";
        EXPECT_EQ(r.car->throttle_input(), 0.0f);
        EXPECT_EQ(r.car->steer_input(), 0.0f);
        EXPECT_NEAR(r.car->steer_angle(), 0.0f, 1e-3f) << "wheels straight";
        EXPECT_LT(r.wander(5.0), 0.01f) << "and stays where it stopped";
        c.on(*r.car);
        r.sim.seconds(2.0);
        EXPECT_GT(r.car->speed_kmh(), 10.0f) << "switched on again it obeys again";
    }
}

TEST(VehicleDriving, GentleSlopesHoldItStillAndLetItClimb) {
    struct Case {
        float slope;
        float ground_extent;  // a very large ground box once made the wheels' rays miss by decimetres
    };
    for (const Case c : {Case{5.0f, 400.0f}, Case{10.0f, 400.0f}, Case{10.0f, 2000.0f}}) {
        SCOPED_TRACE(testing::Message() << c.slope << " degrees, ground " << c.ground_extent << " m");
        Road r(c.slope, {}, c.ground_extent);
        EXPECT_EQ(r.car->wheels_on_ground(), 4);
        EXPECT_LT(r.wander(5.0), 0.02f) << "no input: does not roll back down";
        const Vec3 start = r.t().position();
        r.car->set_inputs(1, 0, 0);
        r.sim.seconds(5.0);
        EXPECT_GT(r.t().position().y - start.y, 2.0f) << "climbs";
        EXPECT_GT(r.car->forward_speed_kmh(), 20.0f);
        EXPECT_LT(tilt_degrees(r), 1.5f) << "sits square on the slope";
        // Stop on the slope and let go: it stays.
        r.car->set_inputs(0, 1, 0);
        while (r.car->forward_speed_kmh() > 1.0f) r.steps(1);
        r.car->set_inputs(0, 0, 0);
        r.steps(5);
        EXPECT_LT(r.wander(5.0), 0.05f);
        // Switched off facing downhill as well.
        r.car->set_switched_on(false);
        r.t().set_euler_angles(Vec3(r.slope, 180, 0));
        r.sim.seconds(1.0);
        EXPECT_LT(r.wander(5.0), 0.02f);
    }
}

TEST(VehicleDriving, ParkedAtRunTimeItStopsDeadAndDrivesAgainWhenReleased) {
    Road r;
    r.car->set_inputs(1, 0, 0);
    r.sim.seconds(3.0);
    RigidBody* body = r.car->body();
    ASSERT_NE(body, nullptr);
    body->set_kinematic(true);
    r.steps(1);
    const Vec3 parked = r.t().position();
    r.sim.seconds(2.0);
    EXPECT_EQ(r.t().position(), parked) << "a parked vehicle moves only by code";
    EXPECT_EQ(r.car->wheels_on_ground(), 0) << "no wheels while parked";
    // Code can carry it (a parked vehicle on a transporter).
    r.t().set_position(parked + Vec3(0, 0, 5));
    r.sim.seconds(0.5);
    EXPECT_EQ(r.t().position(), parked + Vec3(0, 0, 5));

    body->set_kinematic(false);
    r.sim.seconds(1.0);
    EXPECT_EQ(r.car->wheels_on_ground(), 4) << "released: back on its wheels";
    EXPECT_GT(r.car->speed_kmh(), 5.0f) << "the throttle still held drives it from rest";
}

// Two vehicles made from scene text: the same code, different numbers.
const char* kGarage = R"({"objects": [
  {"name": "Ground", "components": [{"type": "Collider", "shape": "plane"}]},
  {"name": "Heavy", "position": [-10, 1.0, -100], "components": [
    {"type": "Collider", "size": [2.4, 1.2, 6], "center": [0, 0.6, 0]},
    {"type": "VehicleController", "mass": 12000, "engine_force": 40000, "brake_force": 90000,
     "top_speed_kmh": 30, "wheel_radius": 0.6, "suspension_rest_length": 0.4, "suspension_stiffness": 35,
     "suspension_damping": 0.5, "max_steer_angle": 25, "center_of_mass": [0, -0.3, 0],
     "wheel_positions": [[-1.1, 0, 2.2], [1.1, 0, 2.2], [-1.1, 0, -1.2], [1.1, 0, -1.2], [-1.1, 0, -2.4], [1.1, 0, -2.4]]}]},
  {"name": "Light", "position": [10, 0.8, -100], "components": [
    {"type": "Collider", "size": [1.4, 0.8, 2.8], "center": [0, 0.4, 0]},
    {"type": "VehicleController", "mass": 2500, "engine_force": 9000, "top_speed_kmh": 20,
     "wheel_radius": 0.3, "suspension_stiffness": 60, "max_steer_angle": 45, "rear_steer": true,
     "wheel_positions": [[-0.6, 0, 1.0], [0.6, 0, 1.0], [-0.6, 0, -1.0], [0.6, 0, -1.0]]}]}
]})";

TEST(VehicleTuning, EachVehicleDrivesByItsOwnNumbersFromContent) {
    tt::Sim sim;
    sim.use_fixture({"Garage"}, {{"Garage", kGarage}});
    auto* heavy = sim.object("/Heavy").get_component<VehicleController>();
    auto* light = sim.object("/Light").get_component<VehicleController>();
    ASSERT_TRUE(heavy && light);
    sim.seconds(2.0);
    EXPECT_EQ(heavy->body()->mass, 12000.0f) << "the vehicle's mass goes to its body";
    EXPECT_EQ(light->body()->mass, 2500.0f);
    EXPECT_EQ(heavy->wheels_on_ground(), 6);
    EXPECT_EQ(light->wheels_on_ground(), 4);
    // Each rides on its own wheels: the larger wheel and longer suspension lift the heavy one higher.
    EXPECT_GT(sim.object("/Heavy").transform().position().y,
              sim.object("/Light").transform().position().y + 0.2f);

    // Standing, full lock reaches each one's own steering angle.
    heavy->set_inputs(0, 0, 1);
    light->set_inputs(0, 0, 1);
    sim.seconds(1.0);
    EXPECT_NEAR(heavy->steer_angle(), 25.0f, 0.01f);
    EXPECT_NEAR(light->steer_angle(), 45.0f, 0.01f);
    // Full throttle: each holds its own top speed, and the rear-steered one turns the way it is asked.
    heavy->set_inputs(1, 0, 0);
    light->set_inputs(1, 0, 0.3f);
    sim.seconds(10.0);
    EXPECT_NEAR(heavy->speed_kmh(), 30.0f, 1.0f);
    EXPECT_NEAR(light->speed_kmh(), 20.0f, 1.0f);
    EXPECT_GT(tt::heading_degrees(sim.object("/Light")), 20.0f);
}

// The on-screen controls of one vehicle, wired as a scene would wire them.
struct Controls {
    ui::DriveButton *race, *brake, *left, *right, *nitro;
    ui::SteeringWheel* wheel;
    explicit Controls(World& w, VehicleController& v) {
        auto button = [&](const char* name) {
            return w.create_object(name)->add_component<ui::DriveButton>();
        };
        race = button("Race");
        brake = button("Brake");
        left = button("Left");
        right = button("Right");
        nitro = button("Nitro");
        wheel = w.create_object("Wheel")->add_component<ui::SteeringWheel>();
        v.race_button = Ref<ui::DriveButton>(race);
        v.brake_button = Ref<ui::DriveButton>(brake);
        v.left_button = Ref<ui::DriveButton>(left);
        v.right_button = Ref<ui::DriveButton>(right);
        v.nitro_button = Ref<ui::DriveButton>(nitro);
        v.steering_wheel = Ref<ui::SteeringWheel>(wheel);
    }
};

TEST(VehicleInputs, SteeringComesFromTheControlTheSchemeNames) {
    struct Case {
        int scheme;
        float expected;  // with left held, the wheel at 0.4 and the tilt at -0.7
    };
    for (const Case c : {Case{0, -1.0f}, Case{1, -1.0f}, Case{2, 0.4f}, Case{3, -0.7f}}) {
        SCOPED_TRACE(c.scheme);
        Road r;
        Controls k(r.sim.world(), *r.car);
        auto& input = r.sim.world().service<platform::Input>();
        r.car->set_control_scheme(c.scheme);
        k.left->is_pressed = true;
        k.wheel->value = 0.4f;
        input.set_axis("Tilt", -0.7f);
        r.steps(1);
        EXPECT_FLOAT_EQ(r.car->steer_input(), c.expected);
        // Everything let go: straight. Then the keyboard steers, in every scheme.
        k.left->is_pressed = false;
        k.wheel->value = 0.0f;
        input.set_axis("Tilt", 0.0f);
        r.steps(1);
        EXPECT_FLOAT_EQ(r.car->steer_input(), 0.0f);
        input.press(Key::D);
        r.steps(1);
        EXPECT_FLOAT_EQ(r.car->steer_input(), 1.0f);
    }
}

TEST(VehicleInputs, ButtonsAndKeysDriveInEveryScheme) {
    struct Case {
        const char* name;
        void (*hold)(Controls&, platform::Input&, bool down);
        float throttle, brake;
        bool nitro;
    };
    const Case cases[] = {
        {"race button", [](Controls& k, platform::Input&, bool d) { k.race->is_pressed = d; }, 1, 0, false},
        {"brake button", [](Controls& k, platform::Input&, bool d) { k.brake->is_pressed = d; }, 0, 1, false},
        {"nitro button", [](Controls& k, platform::Input&, bool d) { k.nitro->is_pressed = d; }, 0, 0, true},
        {"W", [](Controls&, platform::Input& in, bool d) { d ? in.press(Key::W) : in.release(Key::W); }, 1, 0,
         false},
        {"UpArrow",
         [](Controls&, platform::Input& in, bool d) {
             d ? in.press(Key::UpArrow) : in.release(Key::UpArrow);
         },
         1, 0, false},
        {"S", [](Controls&, platform::Input& in, bool d) { d ? in.press(Key::S) : in.release(Key::S); }, 0, 1,
         false},
        {"F", [](Controls&, platform::Input& in, bool d) { d ? in.press(Key::F) : in.release(Key::F); }, 0, 0,
         true},
        {"gamepad", [](Controls&, platform::Input& in, bool d) { in.set_axis("Vertical", d ? 0.6f : 0.0f); },
         0.6f, 0, false},
    };
    for (const Case& c : cases)
        for (const int scheme : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", scheme " + std::to_string(scheme));
            Road r;
            Controls k(r.sim.world(), *r.car);
            auto& input = r.sim.world().service<platform::Input>();
            r.car->set_control_scheme(scheme);
            c.hold(k, input, true);
            r.steps(1);
            EXPECT_FLOAT_EQ(r.car->throttle_input(), c.throttle);
            EXPECT_FLOAT_EQ(r.car->brake_input(), c.brake);
            EXPECT_EQ(r.car->nitro_input(), c.nitro);
            c.hold(k, input, false);
            r.steps(1);
            EXPECT_EQ(r.car->throttle_input() + r.car->brake_input(), 0.0f);
            EXPECT_FALSE(r.car->nitro_input());
        }
}

TEST(VehicleInputs, RaceButtonDrivesAndSpaceHoldsItOnTheHandbrake) {
    Road r;
    Controls k(r.sim.world(), *r.car);
    r.car->set_control_scheme(1);
    k.race->is_pressed = true;
    r.sim.seconds(2.0);
    EXPECT_GT(r.car->forward_speed_kmh(), 10.0f) << "the on-screen race button drives";
    k.race->is_pressed = false;
    k.brake->is_pressed = true;
    while (r.car->forward_speed_kmh() > 1.0f) r.steps(1);
    k.brake->is_pressed = false;
    r.sim.world().service<platform::Input>().press(Key::Space);
    r.steps(2);
    EXPECT_LT(r.wander(3.0), 0.02f) << "held on the handbrake";
    // Code overrides every control until it lets go.
    k.race->is_pressed = true;
    r.car->set_inputs(0, 0, -1);
    r.steps(1);
    EXPECT_EQ(r.car->throttle_input(), 0.0f);
    EXPECT_EQ(r.car->steer_input(), -1.0f);
    r.car->clear_inputs();
    r.steps(1);
    EXPECT_EQ(r.car->throttle_input(), 1.0f);
}

TEST(VehicleCameras, FollowTheirTargetAndSwitchToANewOne) {
    Road r;
    World& w = r.sim.world();
    auto* cam = w.create_object("Camera")->add_component<physics::VehicleCamera>();
    auto* other = tt::make_vehicle(w, "Other", Vec3(20, 0, -150));
    // "SetTarget" takes any object of the vehicle, a wheel or the cab included.
    GameObject* cab = w.create_object("Cab", &r.car->game_object());
    cam->set_target_object(cab);
    r.sim.frames(1);
    const Vec3 car = r.t().position();
    const Vec3 at = cam->transform().position();
    EXPECT_NEAR(at.z, car.z - cam->distance, 0.05f) << "behind";
    EXPECT_NEAR(at.y, car.y + cam->height, 0.05f) << "above";
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(car - at)), 0.99f) << "looking at it";

    // The vehicle turns: the camera swings round behind it over time, never jumping.
    r.car->set_inputs(0.6f, 0, 1);
    r.sim.seconds(2.0);
    r.car->set_inputs(0, 1, 0);
    r.sim.seconds(3.0);
    const Vec3 behind = r.t().position() - cam->transform().position();
    const Vec3 flat_forward = glm::normalize(Vec3(r.t().forward().x, 0, r.t().forward().z));
    EXPECT_GT(glm::dot(glm::normalize(Vec3(behind.x, 0, behind.z)), flat_forward), 0.95f);

    cam->set_target(other);
    r.sim.frames(1);
    EXPECT_NEAR(glm::length(cam->transform().position() - other->transform().position()),
                std::hypot(cam->distance, cam->height), 0.2f)
        << "a new target snaps the camera to it";
    cam->set_target_object(nullptr);
    const Vec3 stay = cam->transform().position();
    r.sim.frames(5);
    EXPECT_EQ(cam->transform().position(), stay) << "no target: it stays put";

    auto* follow = w.create_object("Preview")->add_component<physics::FollowCamera>();
    follow->follow_rotation = false;
    follow->set_target(&other->game_object());
    r.sim.frames(1);
    EXPECT_LT(glm::length(follow->transform().position() - (other->transform().position() + follow->offset)),
              1e-3f);
    follow->set_target(&r.car->game_object());
    r.sim.frames(1);
    EXPECT_LT(glm::length(follow->transform().position() - (r.t().position() + follow->offset)), 1e-3f);
}

TEST(VehicleWheels, WheelObjectsSitUnderTheirHardPointsSteerAndSpinWithTheRoad) {
    Road r;
    World& w = r.sim.world();
    std::vector<GameObject*> wheels;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = w.create_object("Wheel" + std::to_string(i), &r.car->game_object());
        r.car->wheel_objects.emplace_back(o);
        wheels.push_back(o);
    }
    r.sim.frames(2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vec3 local =
            glm::inverse(r.t().rotation()) * (wheels[i]->transform().position() - r.t().position());
        const Vec3 hard_point = r.car->wheel_positions[static_cast<std::size_t>(i)];
        EXPECT_NEAR(local.x, hard_point.x, 1e-3f);
        EXPECT_NEAR(local.z, hard_point.z, 1e-3f);
        // Below the hard point by the loaded suspension, so the tyre (radius 0.4) touches the ground.
        EXPECT_NEAR(wheels[i]->transform().position().y, r.car->wheel_radius, 0.03f);
    }
    // Steering turns the front wheels only.
    r.car->set_inputs(0, 0, 1);
    r.sim.seconds(1.0);
    const auto wheel_heading = [&](int i) {
        return tt::heading_degrees(*wheels[i]) - tt::heading_degrees(r.car->game_object());
    };
    EXPECT_NEAR(wheel_heading(0), r.car->max_steer_angle, 0.5f);
    EXPECT_NEAR(wheel_heading(1), r.car->max_steer_angle, 0.5f);
    EXPECT_NEAR(wheel_heading(2), 0.0f, 0.5f);
    // Rolling 2 pi r forwards turns a wheel once: its forward comes back round.
    r.car->set_inputs(1, 0, 0);
    r.sim.seconds(1.5);
    const Vec3 before = wheels[3]->transform().forward();
    const float start_z = r.t().position().z;
    float turned = 0;
    Vec3 last = before;
    while (r.t().position().z - start_z < 2 * 3.14159265f * r.car->wheel_radius) {
        r.sim.frames(1);
        const Vec3 now = wheels[3]->transform().forward();
        turned += glm::degrees(std::acos(std::clamp(glm::dot(now, last), -1.0f, 1.0f)));
        last = now;
    }
    EXPECT_NEAR(turned, 360.0f, 20.0f);
    EXPECT_GT(glm::dot(wheels[3]->transform().forward(), before), 0.9f);
}

}  // namespace
