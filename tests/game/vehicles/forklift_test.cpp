// The forklift's fork carriage: it slides along its local y at 0.03 per game second while the fork slider
// is beyond +-0.4, between -0.1 and 0.1, and every move puts it back at x 0, z 0.1238635.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/vehicles/ForkLifter.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/support/harness.hpp"

namespace trackbed {
namespace {

using game::SliderHandler;

const char* kLifter = R"({"objects": [{"name": "Forklift",
  "components": [{"type": "ForkLifter", "FrontLifter": "Mount/Carriage"}],
  "children": [{"name": "Mount", "position": [0, 1.1, 1.3], "scale": [1, 10, 1],
                "children": [{"name": "Carriage"}]}]}]})";

struct ForkCase {
    const char* name;
    engine::Vec3 start;  // the carriage's local position
    float value;         // Slider7Val held
    int frames;          // at 60 frames per second
    float expected_y;
};

class ForkTable : public ::testing::TestWithParam<ForkCase> {};

TEST_P(ForkTable, CarriageFollowsTheForkSlider) {
    const ForkCase& c = GetParam();
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", kLifter}});
    engine::Transform& carriage = sim.object("/Forklift/Mount/Carriage").transform();
    carriage.set_local_position(c.start);
    SliderHandler::Slider7Val = c.value;
    sim.frames(c.frames);
    EXPECT_NEAR(carriage.local_position().y, c.expected_y, 1e-4f) << c.name;
}

// clang-format off
const ForkCase kForkCases[] = {
    {"rises_0_03_per_second",      {0, 0, game::ForkLifter::kDepth}, 1.0f, 60, 0.03f},
    {"lowers_0_03_per_second",     {0, 0, game::ForkLifter::kDepth}, -1.0f, 60, -0.03f},
    {"stops_at_the_top",           {0, 0, game::ForkLifter::kDepth}, 1.0f, 600, 0.1f},
    {"stops_at_the_bottom",        {0, 0, game::ForkLifter::kDepth}, -1.0f, 600, -0.1f},
    {"exactly_0_4_moves_nothing",  {0, 0.05f, game::ForkLifter::kDepth}, 0.4f, 60, 0.05f},
    {"exactly_minus_0_4_nothing",  {0, 0.05f, game::ForkLifter::kDepth}, -0.4f, 60, 0.05f},
    {"just_past_0_4_full_speed",   {0, 0, game::ForkLifter::kDepth}, 0.41f, 60, 0.03f},
    {"from_0_5_up_clamps_to_top",  {0, 0.5f, game::ForkLifter::kDepth}, 1.0f, 1, 0.1f},
    {"from_0_5_down_clamps_first", {0, 0.5f, game::ForkLifter::kDepth}, -1.0f, 1, 0.1f},
    {"full_travel_in_6_7_seconds", {0, -0.1f, game::ForkLifter::kDepth}, 1.0f, 400, 0.1f},
};
// clang-format on
std::string ForkName(const ::testing::TestParamInfo<ForkCase>& info) {
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Forks, ForkTable, ::testing::ValuesIn(kForkCases), ForkName);

TEST(Forklift, EveryMoveResetsTheCarriageXAndDepth) {
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", kLifter}});
    engine::Transform& carriage = sim.object("/Forklift/Mount/Carriage").transform();
    carriage.set_local_position({0.3f, 0.0f, 0.7f});
    sim.frames(10);
    EXPECT_FLOAT_EQ(carriage.local_position().x, 0.3f) << "no move, no reset";
    SliderHandler::Slider7Val = 1.0f;
    sim.frames(1);
    EXPECT_FLOAT_EQ(carriage.local_position().x, 0.0f);
    EXPECT_FLOAT_EQ(carriage.local_position().z, 0.1238635f);
}

TEST(Forklift, CountedCrateSendsTheForksDownWithoutInput) {
    // A crate spot writes -1 into the fork slider's value when it counts a crate.
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", kLifter}});
    engine::Transform& carriage = sim.object("/Forklift/Mount/Carriage").transform();
    carriage.set_local_position({0, 0.1f, game::ForkLifter::kDepth});
    sim.frames(5);
    SliderHandler::Slider7Val = -1.0f;
    sim.seconds(7);
    EXPECT_NEAR(carriage.local_position().y, -0.1f, 1e-5f);
    // In world terms (the mount is stretched ten times): the forks came down 2 m.
    EXPECT_NEAR(carriage.position().y, 0.1f, 1e-4f);
}

TEST(Forklift, PausedForksStandStill) {
    testing::Sim sim;
    sim.use_fixture({"Rig"}, {{"Rig", kLifter}});
    engine::Transform& carriage = sim.object("/Forklift/Mount/Carriage").transform();
    sim.frames(1);
    const float y = carriage.local_position().y;
    sim.world().time().time_scale = 0.0f;
    SliderHandler::Slider7Val = 1.0f;
    sim.frames(120);
    EXPECT_EQ(carriage.local_position().y, y);
}

}  // namespace
}  // namespace trackbed
