// The stones counter and the stones zone: fixed steps on the task bar, the completing count (the bar
// and the count are independent), stones re-tagged at the basket so that each counts once, and the
// river-sand zone's two tipped loads with its exact-end-value tween.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/shape.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/zones/DiggerFiller.hpp"
#include "game/zones/SandScript.hpp"
#include "game/zones/StonesScript.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::GamePlayScript;

constexpr float kTol = 1e-4f;

// A basket (a static trigger with StonesScript) and its counter; a truck bed (a StonesScript with its
// own bar); a kinematic stone away from both.
const char* kStonesSite = R"({"objects": [
  {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
  {"name": "BedBar", "components": [{"type": "Image", "fill_amount": 0}]},
  {"name": "Counter", "components": [{"type": "DiggerFiller", "filler": "/Bar"}]},
  {"name": "Basket", "position": [0, 1, 0],
   "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true}, {"type": "StonesScript"}]},
  {"name": "Bed", "components": [{"type": "StonesScript", "filler": "/BedBar"}]},
  {"name": "Stone", "tag": "stones", "position": [20, 1, 0],
   "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "shape": "sphere", "radius": 0.3}]},
  {"name": "Pebble", "tag": "Untagged", "position": [30, 1, 0],
   "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "shape": "sphere", "radius": 0.3}]}
]})";

void LoadStones(testing::Sim& sim) {
    sim.use_fixture({"Site"}, {{"Site", kStonesSite}}, {}, false);
    testing::RunningMission(sim);
    sim.world().load_scene_now("Site", engine::LoadMode::Additive);
    sim.frames(1);
}

float Fill(testing::Sim& sim, const char* path) {
    return sim.object(path).get_component<engine::ui::Image>()->fill_amount();
}

// One collision of `body` on the bed, as the physics world reports it.
void Bump(testing::Sim& sim, const char* body) {
    engine::physics::Collision c;
    engine::GameObject& o = sim.object(body);
    c.game_object = &o;
    c.collider = o.get_component<engine::physics::Collider>();
    sim.object("/Bed").get_component<game::StonesScript>()->on_collision_enter(c);
}

struct CountCase {
    const char* name;
    bool bed;  // StonesScript collisions on the bed; else deliveries to DiggerFiller
    int deliveries;
    float bar;
    bool completes;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const CountCase kCounts[] = {
    // name                   bed    n   bar     completes
    {"Stones24",              false, 24, 0.96f,  false},
    {"Stones25Completes",     false, 25, 1.0f,   true},   // the completing count with the bar at 1
    {"Stones26",              false, 26, 1.0f,   true},   // clamped, completes once
    {"Bed18",                 true,  18, 0.972f, false},
    {"Bed19FullNotComplete",  true,  19, 1.0f,   false},  // 19 x 0.054 > 1: full, not yet complete
    {"Bed20Completes",        true,  20, 1.0f,   true},
};
// clang-format on

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, StepTheBarAndCompleteAtTheirCount) {
    const CountCase& c = GetParam();
    testing::Sim sim;
    LoadStones(sim);
    for (int i = 0; i < c.deliveries; ++i) {
        if (c.bed)
            Bump(sim, "/Stone");
        else
            game::DiggerFiller::Instance->FillingSand();
    }
    EXPECT_NEAR(Fill(sim, c.bed ? "/BedBar" : "/Bar"), c.bar, kTol);
    EXPECT_EQ(Fill(sim, c.bed ? "/Bar" : "/BedBar"), 0.0f) << "each counts on its own bar";
    EXPECT_EQ(GamePlayScript::GameComplete, c.completes);
    EXPECT_EQ(sim.logged("Show Game Complete fun Call "), c.completes);
    EXPECT_FALSE(sim.logged("Level Complete")) << "the stones counters write no completion line";
}

INSTANTIATE_TEST_SUITE_P(Stones, Counts, ::testing::ValuesIn(kCounts),
                         [](const ::testing::TestParamInfo<CountCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Counts, CompletingDeliveryAfterTheMissionEndedDoesNotCompleteAgain) {
    testing::Sim sim;
    LoadStones(sim);
    GamePlayScript::GameComplete = true;  // the mission failed a moment ago
    for (int i = 0; i < 25; ++i) game::DiggerFiller::Instance->FillingSand();
    for (int i = 0; i < 20; ++i) Bump(sim, "/Stone");
    EXPECT_FALSE(sim.logged("Show Game Complete fun Call "));
    EXPECT_EQ(Fill(sim, "/Bar"), 1.0f) << "the bar still steps";
}

TEST(Counts, OnlyStonesCountOnTheBed) {
    testing::Sim sim;
    LoadStones(sim);
    Bump(sim, "/Pebble");
    EXPECT_EQ(Fill(sim, "/BedBar"), 0.0f);
    Bump(sim, "/Stone");
    Bump(sim, "/Stone");  // a bounce of the same stone is another collision
    EXPECT_NEAR(Fill(sim, "/BedBar"), 0.108f, kTol);
}

TEST(Basket, StoneFallingInIsRetaggedAndCountsOnceHoweverOftenItEnters) {
    testing::Sim sim;
    LoadStones(sim);
    engine::GameObject& stone = sim.object("/Stone");
    stone.transform().set_position({0, 1, 0});
    sim.frames(3);
    EXPECT_EQ(game::DiggerFiller::Instance->fillingsand, 1);
    EXPECT_TRUE(stone.compare_tag("Untagged"));
    EXPECT_NEAR(Fill(sim, "/Bar"), 0.04f, kTol);
    // Out and back in: no longer a stone to count.
    stone.transform().set_position({20, 1, 0});
    sim.frames(3);
    stone.transform().set_position({0, 1, 0});
    sim.frames(3);
    EXPECT_EQ(game::DiggerFiller::Instance->fillingsand, 1);
    // Something else falling in is not counted.
    sim.object("/Pebble").transform().set_position({0.5f, 1, 0});
    sim.frames(3);
    EXPECT_EQ(game::DiggerFiller::Instance->fillingsand, 1);
}

// ---- the river-sand zone on the crane's bucket -------------------------------------------------

const char* kSandSite = R"({"objects": [
  {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
  {"name": "Message", "components": [{"type": "Text"}]},
  {"name": "Particles", "active": false},
  {"name": "Pile", "scale": [1, 0.1, 1]},
  {"name": "Bank", "tag": "sand", "components": [{"type": "Collider", "size": [4, 2, 4]}]},
  {"name": "TruckBed", "tag": "truckbody", "position": [40, 0, 0], "components": [{"type": "Collider", "size": [2, 1, 4]}]},
  {"name": "Bucket", "children": [{"name": "Load", "scale": [0, 0, 0],
     "components": [{"type": "Shape", "kind": "sphere", "size": [1, 1, 1], "enabled": false}]}],
   "components": [{"type": "SandScript", "filler": "/Bar", "sandParticles": "/Particles", "SandObject": "/Pile",
                   "sandrendrer": "/Bucket/Load", "halfPileScale": [2, 1, 3], "fullPileScale": [2, 2, 3]}]}
]})";

struct SandSim {
    testing::Sim sim;
    SandSim() {
        sim.use_fixture({"Site"}, {{"Site", kSandSite}}, {}, false);
        testing::RunningMission(sim);
        sim.world().load_scene_now("Site", engine::LoadMode::Additive);
        // The objective text field holds a Text; RunningMission made the controller before the scene.
        GamePlayScript::instance->objText = sim.object("/Message").get_component<engine::ui::Text>();
        sim.frames(1);
    }
    game::SandScript& zone() { return *sim.object("/Bucket").get_component<game::SandScript>(); }
    void enter(const char* path) {
        zone().on_trigger_enter(*sim.object(path).get_component<engine::physics::Collider>());
    }
    bool load_shown() { return sim.object("/Bucket/Load").get_component<engine::render::Shape>()->enabled(); }
    float bar() { return Fill(sim, "/Bar"); }
};

TEST(SandZone, TwoTippedLoadsFillTheBarAndCompleteOnce) {
    SandSim s;
    s.enter("/Bank");
    EXPECT_TRUE(s.load_shown());
    s.sim.seconds(2.1);
    EXPECT_NEAR(s.sim.object("/Bucket/Load").transform().local_scale().x, game::SandScript::kLoadScale,
                1e-6f);

    s.enter("/TruckBed");
    EXPECT_TRUE(s.sim.object("/Particles").active_self());
    s.sim.seconds(1.0);
    EXPECT_NEAR(s.bar(), 0.25f, 0.02f) << "linear over 2 s";
    s.sim.seconds(1.1);
    // The tween hands over exactly 0.5: half is marked.
    EXPECT_EQ(s.bar(), 0.5f);
    EXPECT_TRUE(s.zone().HalfFilled());
    EXPECT_TRUE(s.sim.logged("Half Filled Here"));
    EXPECT_FALSE(s.sim.object("/Particles").active_self());
    EXPECT_EQ(s.sim.object("/Message").get_component<engine::ui::Text>()->text, "Fill Again...");
    s.sim.seconds(1.0);
    EXPECT_FALSE(s.load_shown()) << "the emptied bucket hides its load";
    const auto pile = [&] { return s.sim.object("/Pile").transform().local_scale(); };
    EXPECT_NEAR(glm::distance(pile(), engine::Vec3(2, 1, 3)), 0.0f, 1e-4f)
        << "the scene's size after one load";

    // Tipping again with an empty bucket does nothing.
    s.enter("/TruckBed");
    s.sim.seconds(2.5);
    EXPECT_EQ(s.bar(), 0.5f);

    s.enter("/Bank");
    s.sim.seconds(2.1);
    s.enter("/TruckBed");
    s.sim.seconds(0.9);
    EXPECT_FALSE(s.zone().CompleteFilled());
    s.sim.seconds(0.2);
    // From 0.5 towards 1.5 over 2 s: the clamped bar reads 1 about a second in.
    EXPECT_EQ(s.bar(), 1.0f);
    EXPECT_TRUE(s.zone().CompleteFilled());
    EXPECT_TRUE(s.sim.logged("Complete  Filled Here"));
    EXPECT_TRUE(GamePlayScript::GameComplete);

    // After completion a further load and tipping changes nothing.
    s.enter("/Bank");
    s.enter("/TruckBed");
    s.sim.seconds(2.5);
    EXPECT_EQ(s.bar(), 1.0f);
    EXPECT_NEAR(glm::distance(pile(), engine::Vec3(2, 2, 3)), 0.0f, 1e-4f) << "the scene's size after two";
}

TEST(SandZone, TippingBeforeAnyLoadStillRaisesHalf) {
    SandSim s;
    s.enter("/TruckBed");
    s.sim.seconds(2.1);
    EXPECT_EQ(s.bar(), 0.5f);
    EXPECT_TRUE(s.zone().HalfFilled());
}

TEST(SandZone, SecondTippingDuringTheFirstAddsAnotherHalfFromWhereTheBarIs) {
    SandSim s;
    s.enter("/TruckBed");
    s.sim.seconds(1.0);
    const float mid = s.bar();
    ASSERT_GT(mid, 0.1f);
    s.enter("/TruckBed");  // half not yet marked: another first tipping, from the bar's value
    s.sim.seconds(2.5);
    EXPECT_NEAR(s.bar(), mid + 0.5f, 0.02f);
    EXPECT_TRUE(s.zone().HalfFilled()) << "the first tween still ended on exactly 0.5";
    EXPECT_FALSE(s.zone().CompleteFilled());
}

TEST(SandZone, TweenPassingHalfWithoutEndingOnItMarksNothing) {
    SandSim s;
    s.sim.object("/Bar").get_component<engine::ui::Image>()->set_fill_amount(0.2f);
    s.enter("/TruckBed");
    s.sim.seconds(2.5);
    EXPECT_NEAR(s.bar(), 0.7f, kTol);
    EXPECT_FALSE(s.zone().HalfFilled());
    EXPECT_FALSE(s.sim.logged("Half Filled Here"));
}

}  // namespace
}  // namespace trackbed
