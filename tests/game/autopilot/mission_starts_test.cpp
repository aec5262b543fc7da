// Every mission starts with its vehicle facing the work on a clear path: a newcomer who confirms the
// objective and holds W for five seconds hits nothing solid (the ground and loose material aside) and
// gets going. Guards against a start that faces a container, a wall or a parked vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/platform/input.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using engine::physics::VehicleController;

// Notes what the vehicle runs into: anything solid that is neither the ground under it (a contact
// pushing up) nor a loose piece of the job's material.
struct HitRecorder : engine::Component {
    std::vector<std::string> hits;
    void on_collision_enter(const engine::physics::Collision& c) override {
        if (c.normal.y > 0.7f) return;
        if (c.rigidbody && !c.rigidbody->is_kinematic && c.rigidbody->mass < 500.0f) return;
        hits.push_back(c.game_object->name());
    }
};

struct StartCase {
    int mode;
    int level;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.mode << "-" << c.level;
}

class MissionStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MissionStart, HoldingGasFiveSecondsHitsNothing) {
    const StartCase c = GetParam();
    MissionSim sim;
    sim.start_mission(c.mode, c.level);
    sim.frames(2);
    VehicleController* vehicle = sim.driven_vehicle();
    ASSERT_NE(vehicle, nullptr) << "no vehicle to drive";
    auto* recorder = vehicle->game_object().add_component<HitRecorder>();
    const engine::Vec3 from = vehicle->transform().position();
    auto& input = sim.world().service<engine::platform::Input>();
    input.press(engine::platform::Key::W);
    sim.seconds(5.0);
    input.release(engine::platform::Key::W);
    const engine::Vec3 to = vehicle->transform().position();
    std::ostringstream hit;
    for (const auto& h : recorder->hits) hit << " " << h;
    EXPECT_TRUE(recorder->hits.empty()) << "hit:" << hit.str();
    // Getting going: even the slowest machine covers a few metres in five seconds.
    EXPECT_GT(std::hypot(to.x - from.x, to.z - from.z), 4.0f) << "the vehicle hardly moved";
}

std::vector<StartCase> AllMissions() {
    std::vector<StartCase> out;
    for (int level = 1; level <= 20; ++level) out.push_back({1, level});
    for (int level = 1; level <= 7; ++level) out.push_back({2, level});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionStart, ::testing::ValuesIn(AllMissions()),
                         [](const auto& param_info) {
                             return "Level" + std::to_string(param_info.param.mode) + "_" +
                                    std::to_string(param_info.param.level);
                         });

}  // namespace
}  // namespace trackbed::testing
