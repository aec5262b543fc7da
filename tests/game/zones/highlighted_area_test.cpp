// The track missions that count material show where it must land: the highlighted area covers exactly
// the zones that count it, end to end and across. Guards against a bar that stalls while material lands
// on what the player was shown (a highlight longer than the zones, or zones moved without it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/shape.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

struct AreaCase {
    int level;  // mode 2
    const char* material;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << "2-" << c.level << " " << c.material;
}

class HighlightedArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(HighlightedArea, CoversExactlyTheZonesThatCount) {
    const AreaCase c = GetParam();
    MissionSim sim;
    sim.start_mission(2, c.level);
    const std::string m = "/Missions/Mission" + std::to_string(20 + c.level);
    engine::GameObject& highlight = sim.object(m + "/Highlight");
    ASSERT_TRUE(highlight.active_in_hierarchy());
    auto* pad = highlight.get_component<engine::render::Shape>();
    ASSERT_NE(pad, nullptr);
    const engine::Vec3 at = highlight.transform().position();

    engine::GameObject& section = sim.object(m + "/Section");
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (std::size_t i = 0; i < section.child_count(); ++i) {
        engine::GameObject* zone = section.child(i);
        auto* trigger = zone->get_component<engine::physics::Collider>();
        ASSERT_NE(trigger, nullptr) << zone->path();
        ASSERT_TRUE(trigger->is_trigger) << zone->path();
        const engine::Vec3 p = zone->transform().position();
        x0 = std::min(x0, p.x - trigger->size.x / 2);
        x1 = std::max(x1, p.x + trigger->size.x / 2);
        z0 = std::min(z0, p.z - trigger->size.z / 2);
        z1 = std::max(z1, p.z + trigger->size.z / 2);
    }
    constexpr float kTolerance = 0.01f;  // metres
    EXPECT_NEAR(at.x - pad->size.x / 2, x0, kTolerance) << c.material << ": the west end";
    EXPECT_NEAR(at.x + pad->size.x / 2, x1, kTolerance) << c.material << ": the east end";
    EXPECT_NEAR(at.z - pad->size.z / 2, z0, kTolerance) << c.material << ": across";
    EXPECT_NEAR(at.z + pad->size.z / 2, z1, kTolerance) << c.material << ": across";
}

INSTANTIATE_TEST_SUITE_P(Track, HighlightedArea,
                         ::testing::Values(AreaCase{2, "sand"}, AreaCase{4, "water"}, AreaCase{5, "concrete"},
                                           AreaCase{7, "slabs"}),
                         [](const auto& param_info) {
                             return "Level2_" + std::to_string(param_info.param.level);
                         });

}  // namespace
}  // namespace trackbed::testing
