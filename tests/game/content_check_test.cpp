// The game's content rules at load, on the real content and on small broken scenes: every station level
// the map offers has its vehicle, the zones and counters that measure its task, a tall marker the radar
// tracks, and an autopilot plan; a level without them is refused at load, naming it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/scene_io/content.hpp"
#include "game/ContentCheck.hpp"
#include "game/autopilot/AutopilotPlan.hpp"
#include "game/mission/RadarScript.hpp"
#include "game/register.hpp"
#include "game/session.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

// An exception of any type escaping install_content fails this test, so a content error shows up
// here as well as in the level tests below.
TEST(ContentCheck, RealContentPassesTheGamesRules) {
    engine::World world;
    EXPECT_NO_THROW(game::install_content(world, TRACKBED_CONTENT_DIR, true));
}

// Runs the game's rules over a content of one scene held in memory and returns the message of the
// ContentError they raise, or an empty string when the scene passes. The message is returned whole
// so that tests can compare its exact wording. An exception of another type is not caught and
// fails the calling test.
std::string Problem(const std::string& scene) {
    game::register_game_types();
    auto content = engine::scene_io::Content::from_strings({"GamePlay"}, {{"GamePlay", scene}});
    try {
        content->validate(game::CheckContent);
    } catch (const engine::scene_io::ContentError& e) {
        return e.what();
    }
    return "";
}

// A missions root of 20 children, each with a vehicle and a plan, except as `broken` says.
std::string Missions(int broken_level, bool drop_vehicle, int count = 20) {
    std::string kids;
    for (int i = 1; i <= count; ++i) {
        // One broken level loses one thing only: Missions(7, true) leaves Mission07 its plan but
        // no vehicle, Missions(20, false) leaves Mission20 its vehicle but no plan. Level 0
        // matches no child, so the scene is complete.
        const bool vehicle = !(i == broken_level && drop_vehicle);
        const bool plan = !(i == broken_level && !drop_vehicle);
        // Adding 100 and cutting the first digit pads the number to two places: 7 gives "107" and
        // then "07", 20 gives "120" and then "20". The comma goes before each child except the
        // first, which keeps the JSON array valid.
        kids +=
            std::string(kids.empty() ? "" : ",") + R"({"name": "Mission)" +
            std::to_string(100 + i).substr(1) + R"(", "components": [)" +
            (plan ? R"({"type": "AutopilotPlan"})" : "") + R"(], "children": [)" +
            (vehicle
                 ? R"({"name": "Truck", "components": [{"type": "RigidBody"}, {"type": "VehicleController"}]})"
                 : "") +
            "]}";
    }
    return R"({"objects": [{"name": "Missions", "components": [{"type": "LevelsHandlerScript"}], "children": [)" +
           kids + "]}]}";
}

TEST(ContentCheck, StationLevelWithoutContentIsRefusedAtLoad) {
    // The complete scene has to pass first; otherwise the messages below could come from something
    // other than the part left out.
    EXPECT_EQ(Problem(Missions(0, false)), "");
    EXPECT_EQ(Problem(Missions(7, true)),
              "scenes/GamePlay.json: /Missions/Mission07: station level 7 has no vehicle to drive (no "
              "VehicleController)");
    EXPECT_EQ(Problem(Missions(20, false)),
              "scenes/GamePlay.json: /Missions/Mission20: station level 20 has no AutopilotPlan");
    // All twelve missions are complete here, so the count alone is what gets refused.
    EXPECT_EQ(Problem(Missions(0, false, 12)),
              "scenes/GamePlay.json: /Missions: holds 12 missions; the level map offers 20 station levels");
}

// ---- every station level as the real scene holds it ---------------------------------------------------

struct LevelCase {
    int level;
    std::vector<const char*> zones;  // components that measure the task (in the mission's content or the
                                     // mission controller's own bar: "SandFun")
};

// Must stay in the namespace of LevelCase, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

// clang-format off
const LevelCase kLevels[] = {
    {1, {"TuckScript", "CraneScript"}},  {2, {"StonesScript"}},
    {3, {"StonesScript", "DiggerFiller"}}, {4, {"BucketScript"}},
    {5, {"SandScript"}},                 {6, {"TuckScript1"}},
    {7, {"BucketScript"}},               {8, {"CrateScript", "CrateManager"}},
    {9, {"TuckScript1"}},                {10, {"CrateScript", "CrateManager"}},
    {11, {"VehiclePark", "VehicleManagerScript"}}, {12, {"TransporterTuckScript"}},
    {13, {"TuckScript", "CraneScript"}}, {14, {"StonesScript"}},
    {15, {"StonesScript", "DiggerFiller"}}, {16, {"BucketScript"}},
    {17, {"SandScript"}},                {18, {"TuckScript1"}},
    {19, {"MudScript"}},                 {20, {"BucketScript"}},
};
// clang-format on

std::set<std::string> TypesUnder(const engine::GameObject& o) {
    // Collects the registered type names of the object and everything below it; a component whose
    // type the registry does not know is skipped. The active state is not asked for, which matters
    // for level 1: its CraneScript is expected although the crane stage has not begun.
    std::set<std::string> names;
    for (const auto& c : o.components())
        if (const auto* info = engine::reflect::Registry::instance().find(typeid(*c)))
            names.insert(info->name);
    for (std::size_t i = 0; i < o.child_count(); ++i) names.merge(TypesUnder(*o.child(i)));
    return names;
}

// Goes by the exact name "Column", on the object itself or at any depth below it, and stops at the
// first one found.
bool HasTallMarker(const engine::GameObject& o) {
    if (o.name() == "Column") return true;
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (HasTallMarker(*o.child(i))) return true;
    return false;
}

class StationLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(StationLevel, HasItsVehicleZonesMarkerRadarTargetAndPlan) {
    const LevelCase& c = GetParam();
    MissionSim sim;
    sim.start_mission(1, c.level);
    sim.frames(2);
    char path[32];
    std::snprintf(path, sizeof path, "/Missions/Mission%02d", c.level);
    engine::GameObject& mission = sim.object(path);
    ASSERT_TRUE(mission.active_in_hierarchy());

    bool driven = false;
    std::vector<engine::physics::VehicleController*> vehicles;
    mission.get_components_in_children(vehicles);
    // One switched-on vehicle is enough; a mission may hold others that are switched off.
    for (auto* v : vehicles) driven = driven || v->is_switched_on();
    EXPECT_TRUE(driven) << "a vehicle of the mission is there to drive";

    const std::set<std::string> types = TypesUnder(mission);
    for (const char* zone : c.zones) EXPECT_TRUE(types.count(zone)) << zone << " measures the task";
    const auto* plan = mission.get_component<game::AutopilotPlan>();
    ASSERT_NE(plan, nullptr);
    EXPECT_FALSE(plan->stages.empty());

    engine::GameObject* target = game::RadarScript::trackedObjects.get();
    ASSERT_NE(target, nullptr) << "the radar tracks the task's target";
    // rfind with position 0 matches only at the start of the path. The trailing slash means the
    // target must lie below the mission's root, not be the root itself.
    EXPECT_EQ(target->path().rfind(std::string(path) + "/", 0), 0u) << target->path();
    // Seen from afar: by a tall marker of its own or the guide's marker floating over it.
    const engine::GameObject* guide_marker = sim.world().find("/GuideMarker");
    // Without a guide marker the offset is a dummy about 1.41 long, well outside the 0.01 limit
    // below.
    const engine::Vec3 over = guide_marker
                                  ? guide_marker->transform().position() - target->transform().position()
                                  : engine::Vec3{1, 0, 1};
    // Only x and z are compared, so the marker may float at any height over the target.
    const bool floated = guide_marker && guide_marker->active_self() && std::hypot(over.x, over.z) < 0.01f;
    EXPECT_TRUE(HasTallMarker(*target) || floated) << target->path() << " shows a tall marker";
}

INSTANTIATE_TEST_SUITE_P(Missions, StationLevel, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& i) {
                             return "Level" + std::to_string(i.param.level);
                         });

}  // namespace
}  // namespace trackbed::testing
