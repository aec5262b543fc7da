// Every mission played with the keys only, as a newcomer plays it from what the screen shows: the
// objective, the radar's arrow, the markers and the control card. Each script in replays/ starts
// behind the mission's objective dialog, presses keys and waits; the mission must be complete when it
// ends, within half its time limit. A failure names the script, the line it had reached, the bar and
// where the vehicle stood.
//
// Writing a script: TRACKBED_REPLAY_TRACE=1 prints, once a game second, what the screen tells the
// player (the bar, the radar's bearing and distance to the target, the step line) and where the vehicle
// is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "engine/core/game_object.hpp"
#include "engine/frontend/replay/replay.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/ui/image.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/MissionGuide.hpp"
#include "game/mission/RadarScript.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

namespace replay = engine::frontend::replay;
using engine::physics::VehicleController;

const std::filesystem::path kReplays =
    std::filesystem::path(TRACKBED_CONTENT_DIR) / ".." / "tests" / "game" / "autopilot" / "replays";
constexpr double kFrame = 1.0 / 60.0;

struct ReplayCase {
    int mode;
    int level;
    std::string file() const {
        char name[32];
        std::snprintf(name, sizeof name, "%d-%02d.replay", mode, level);
        return name;
    }
};

void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.file();
}

std::string Where(MissionSim& sim) {
    std::ostringstream os;
    os.setf(std::ios::fixed);
    os.precision(1);
    os << "bar " << sim.fill(gameplay::kTaskBar);
    if (VehicleController* v = sim.driven_vehicle()) {
        const engine::Transform& t = v->transform();
        const engine::Vec3 p = t.position(), f = t.forward();
        const float heading = std::atan2(f.x, f.z) * 57.29578f;
        os << ", " << v->game_object().name() << " at (" << p.x << ", " << p.z << ") heading " << heading;
        if (engine::GameObject* target = game::RadarScript::trackedObjects.get()) {
            const engine::Vec3 d = target->transform().position() - p;
            float bearing = std::atan2(d.x, d.z) * 57.29578f - heading;
            while (bearing > 180) bearing -= 360;
            while (bearing < -180) bearing += 360;
            os << ", radar: target " << std::hypot(d.x, d.z) << " m at " << bearing << " deg ("
               << (bearing >= 0 ? "right" : "left") << ")";
        }
    }
    for (const game::MissionGuide* guide : sim.world().find_objects_of_type<game::MissionGuide>())
        if (guide->game_object().active_in_hierarchy()) os << ", step \"" << guide->StepLine() << "\"";
    return os.str();
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class KeyReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(KeyReplay, CompletesTheMissionWithinHalfItsLimit) {
    const ReplayCase c = GetParam();
    const std::filesystem::path path = kReplays / c.file();
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    auto parsed = replay::parse_replay(ReadFile(path), c.file());
    if (auto* e = std::get_if<replay::ReplayError>(&parsed)) FAIL() << e->message;
    replay::ReplayPlayer player(std::get<std::vector<replay::Action>>(std::move(parsed)), c.file());

    MissionSim sim;
    sim.load_mission(c.mode, c.level);
    sim.frames(1);
    const bool trace = std::getenv("TRACKBED_REPLAY_TRACE") != nullptr;
    double played = 0, next_trace = 0;
    while (!player.finished() && !game::GamePlayScript::GameComplete) {
        ASSERT_TRUE(player.before_frame(sim.world())) << *player.error();
        if (trace && played >= next_trace) {
            std::printf("%s t=%.0f line %d: %s\n", c.file().c_str(), played, player.line(),
                        Where(sim).c_str());
            next_trace += 1.0;
        }
        sim.frames(1);
        played += replay::replay_clock_step(sim.world().time_state());
        ASSERT_LT(played, 2000.0) << "the script never ends";
    }
    ASSERT_TRUE(game::GamePlayScript::GameComplete)
        << c.file() << " ended at line " << player.line() << " after " << played
        << " s without completing the mission: " << Where(sim);
    const float limit = sim.controller().LevelTime.at(c.mode == 1 ? c.level - 1 : c.level + 19);
    const float used = limit - sim.controller().currentTime;
    EXPECT_LE(used * 2, limit) << c.file() << ": completed at line " << player.line() << " after " << used
                               << " s of a " << limit << " s limit";
    std::printf("%s: complete at line %d, %.1f s of %.0f\n", c.file().c_str(), player.line(), used, limit);
}

std::vector<ReplayCase> Written() {
    std::vector<ReplayCase> out;
    for (int level = 1; level <= 20; ++level) out.push_back({1, level});
    for (int level = 1; level <= 7; ++level) out.push_back({2, level});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Missions, KeyReplay, ::testing::ValuesIn(Written()), [](const auto& param_info) {
    return "Level" + std::to_string(param_info.param.mode) + "_" + std::to_string(param_info.param.level);
});

}  // namespace
}  // namespace trackbed::testing
