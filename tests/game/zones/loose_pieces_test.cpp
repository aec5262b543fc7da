// Loose stones handled roughly in the real scenes: the digger driven at full speed into the track bed's
// stone pile with its boom held down, then backed out over what it spilled, throws no stone higher or
// faster than a person could, presses none into the ground, and is not thrown itself; a loaded truck
// standing, then driven off at full throttle, keeps its stones on the bed and is not held back by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "tests/support/mission_harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed::testing {
namespace {

using engine::platform::Key;

struct Piece {
    engine::GameObject* object;
    engine::physics::RigidBody* body;
    float rest_y;  // where it lay once settled
};

std::vector<Piece> PiecesUnder(MissionSim& sim, const std::string& path) {
    std::vector<Piece> out;
    for (engine::Transform* t : sim.object(path).transform().children()) {
        engine::GameObject& o = t->game_object();
        out.push_back({&o, o.get_component<engine::physics::RigidBody>(), o.transform().position().y});
    }
    return out;
}

// 2-1's bed: its surface is at y 0 along the strip |z + 120| < 3.3; beside it the ground falls away.
bool OverTheBed(const engine::Vec3& at) {
    return std::abs(at.z + 120.0f) < 3.3f;
}

// The worst seen over a run: the highest rise above a piece's resting height, the highest speed and the
// deepest a piece's centre went under the bed's surface.
struct Worst {
    float rise = 0, speed = 0, sink = -1;  // sink: how far a centre went under the bed's surface
    std::string rise_by, speed_by, sink_by;
    engine::Vec3 sink_at{0, 0, 0};
    void see(const Piece& p) {
        const engine::Vec3 at = p.object->transform().position();
        if (at.y - p.rest_y > rise) rise = at.y - p.rest_y, rise_by = p.object->name();
        if (p.body && p.body->speed() > speed) speed = p.body->speed(), speed_by = p.object->name();
        // One pushed off the bed's edge falls to the ground beside it.
        if (OverTheBed(at) && -at.y > sink) sink = -at.y, sink_by = p.object->name(), sink_at = at;
    }
};

constexpr float kThrowHeight = 6.0f;  // metres above where the piece lay
constexpr float kThrowSpeed = 8.0f;   // m/s: the stones' own limit
// A stone jammed between the bucket and the heap against the skip's wall is pressed into the ground a
// little (contacts are soft), never wholly: its centre stays within two thirds of its height of the
// surface, and it comes back up when the bucket lifts.
constexpr float kSinkDepth = 0.2f;

TEST(LoosePieces, DiggerDrivenIntoTheStonePileThrowsNoStone) {
    MissionSim sim;
    sim.start_mission(2, 1);
    sim.seconds(1.0);  // the stones settle
    std::vector<Piece> stones = PiecesUnder(sim, "/Missions/Mission21/Stones");
    ASSERT_FALSE(stones.empty());
    for (Piece& p : stones) p.rest_y = p.object->transform().position().y;
    engine::Transform& digger = sim.object("/Missions/Mission21/Digger").transform();
    const float digger_y = digger.position().y;

    std::vector<engine::physics::Collider*> bucket;
    for (auto* c :
         sim.object("/Missions/Mission21/Digger/Boom/Bucket").get_components<engine::physics::Collider>())
        bucket.push_back(c);
    ASSERT_FALSE(bucket.empty());

    Worst worst;
    float lowest_up = 1.0f, highest_digger = digger_y, lowest_bucket = 10.0f;
    auto run = [&](double game_seconds) {
        for (double t = 0; t < game_seconds; t += sim.frame_seconds) {
            sim.frames(1);
            for (const Piece& p : stones)
                if (p.object->active_in_hierarchy()) worst.see(p);
            lowest_up = std::min(lowest_up, digger.up().y);
            for (const auto* c : bucket) lowest_bucket = std::min(lowest_bucket, c->bounds_min().y);
            highest_digger = std::max(highest_digger, digger.position().y);
        }
    };
    // Boom held down the whole time, pressing the bucket into whatever is under it.
    PressKey(sim, Key::G);
    PressKey(sim, Key::W);
    run(14.0);  // at full speed into the pile and on to the skip
    ReleaseKey(sim, Key::W);
    PressKey(sim, Key::S);
    run(12.0);  // stopped, then backing out over the spilled stones
    ReleaseKey(sim, Key::S);
    PressKey(sim, Key::W);
    run(8.0);  // into what is left
    ReleaseKey(sim, Key::W);
    ReleaseKey(sim, Key::G);
    PressKey(sim, Key::T);  // the boom up, off what it pressed
    run(1.0);
    ReleaseKey(sim, Key::T);
    run(2.0);

    std::printf(
        "[ stones ] highest rise %.2f m (%s), fastest %.2f m/s (%s), deepest %.2f m (%s); bucket "
        "lowest %.2f m; digger up.y >= %.3f, rose %.2f m\n",
        worst.rise, worst.rise_by.c_str(), worst.speed, worst.speed_by.c_str(), worst.sink,
        worst.sink_by.c_str(), lowest_bucket, lowest_up, highest_digger - digger_y);
    EXPECT_LE(worst.rise, kThrowHeight) << worst.rise_by << " was thrown up";
    EXPECT_LE(worst.speed, kThrowSpeed + 0.01f) << worst.speed_by << " was flung";
    EXPECT_LT(worst.sink, kSinkDepth) << worst.sink_by << " went into the ground at (" << worst.sink_at.x
                                      << ", " << worst.sink_at.y << ", " << worst.sink_at.z << ")";
    for (const Piece& p : stones) {
        const engine::Vec3 at = p.object->transform().position();
        if (OverTheBed(at)) {
            EXPECT_GE(at.y, 0.1f) << p.object->name() << " stayed in the ground";
        }
    }
    // The boom full down lays the bucket on the ground, not into it (the bed's surface is at 0).
    EXPECT_GE(lowest_bucket, -0.05f);
    // Backing over stones neither tips the digger (30 degrees) nor lifts it off its wheels.
    EXPECT_GE(lowest_up, 0.866f);
    EXPECT_LE(highest_digger - digger_y, 0.5f);
}

// The loaded truck of 1-3 and 1-15, standing and then driven off at full throttle down its straight
// road and left to roll: its stones stay on the bed (they may slide back against the gate), and a
// load lying on it does not hold the truck back.
struct BedCase {
    int level;
    const char* truck;
    const char* stones;
};

void PrintTo(const BedCase& c, std::ostream* os) {
    *os << "level 1-" << c.level;
}

class LevelBed : public ::testing::TestWithParam<BedCase> {};

// Full throttle for 3.5 s from the start: the speed reached, in km/h.
float DriveOff(MissionSim& sim, const std::function<void()>& each_frame) {
    PressKey(sim, Key::W);
    for (double t = 0; t < 3.5; t += sim.frame_seconds) {
        sim.frames(1);
        each_frame();
    }
    const float reached = sim.driven_vehicle()->speed_kmh();
    ReleaseKey(sim, Key::W);
    for (double t = 0; t < 4.0; t += sim.frame_seconds) {
        sim.frames(1);
        each_frame();
    }
    return reached;
}

TEST_P(LevelBed, StonesStayOnTheBed) {
    const BedCase c = GetParam();
    float bare = 0;  // the same truck without its load
    {
        MissionSim empty;
        empty.start_mission(1, c.level);
        empty.object(c.stones).set_active(false);
        empty.seconds(1.0);
        bare = DriveOff(empty, [] {});
    }
    MissionSim sim;
    sim.start_mission(1, c.level);
    sim.seconds(1.0);  // settled on the bed
    engine::Transform& truck = sim.object(c.truck).transform();
    std::vector<Piece> stones = PiecesUnder(sim, c.stones);
    ASSERT_FALSE(stones.empty());
    auto on_bed = [&](const Piece& p) {
        return glm::inverse(truck.rotation()) * (p.object->transform().position() - truck.position());
    };
    std::vector<engine::Vec3> start;
    for (const Piece& p : stones) start.push_back(on_bed(p));

    // The bottom layer's height on the bed: an upper stone may come down beside it, none below it.
    float lowest = start.front().y;
    for (const engine::Vec3& p : start) lowest = std::min(lowest, p.y);
    float moved = 0;
    std::string moved_by;
    auto watch = [&] {
        for (std::size_t i = 0; i < stones.size(); ++i) {
            const engine::Vec3 now = on_bed(stones[i]);
            if (const float d = glm::distance(now, start[i]); d > moved)
                moved = d, moved_by = stones[i].object->name();
        }
    };
    for (double t = 0; t < 10.0; t += sim.frame_seconds) {
        sim.frames(1);
        watch();
    }
    EXPECT_LE(moved, 0.05f) << moved_by << " moved on the standing truck";

    const engine::Vec3 from = truck.position();
    const float loaded = DriveOff(sim, watch);
    EXPECT_GT(glm::distance(truck.position(), from), 20.0f) << "the truck did not drive off";
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const engine::Vec3 now = on_bed(stones[i]);
        EXPECT_GE(now.y, lowest - 0.1f) << stones[i].object->name() << " fell off the bed";
        EXPECT_LE(std::hypot(now.x, now.z), 5.0f) << stones[i].object->name() << " fell off the bed";
    }

    std::printf("[ bed ] 1-%d: %.1f km/h loaded, %.1f empty; stones slid up to %.2f m\n", c.level, loaded,
                bare, moved);
    EXPECT_GE(loaded, 0.9f * bare) << "the load held the truck back";
}

INSTANTIATE_TEST_SUITE_P(
    Loaded, LevelBed,
    ::testing::Values(BedCase{3, "/Missions/Mission03/Truck", "/Missions/Mission03/Stones"},
                      BedCase{15, "/Missions/Mission15/Truck", "/Missions/Mission15/Stones"}),
    [](const ::testing::TestParamInfo<BedCase>& i) { return "Level" + std::to_string(i.param.level); });

}  // namespace
}  // namespace trackbed::testing
