// The loading missions' zones: a crate or vehicle spot fills its bar per physics step while its load
// stands in it and loses 0.1 when the load leaves (never below 0), counts the load once and removes
// itself; the managers open the next spots, show their hints and complete; the train stop fills by game
// time; the mud bar only rises while the digger moves; a zone whose counter or manager is missing is
// refused when the content loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/scene_io/content.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/register.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/zones/CrateManager.hpp"
#include "game/zones/SceneCheck.hpp"
#include "game/zones/TrainTrigger.hpp"
#include "game/zones/VehicleManagerScript.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::GamePlayScript;

constexpr float kTol = 1e-4f;

// One physics step per frame, so that steps can be counted.
constexpr float kStep = 0.02f;

// Sets a site up for the tests that count steps. The frame length is set before anything runs, so
// each later frame carries a single 0.02 s physics step. The scene goes in additively, beside
// whatever the running mission already holds, and one frame passes before the test body moves
// anything.
void Load(testing::Sim& sim, const std::string& scene) {
    sim.frame_seconds = kStep;
    sim.use_fixture({"Site"}, {{"Site", scene}}, {}, false);
    testing::RunningMission(sim);
    sim.world().load_scene_now("Site", engine::LoadMode::Additive);
    sim.frames(1);
}

// The component pointer is used unchecked, so the path must name an object that carries an Image;
// a wrong fixture crashes here instead of failing an expectation.
float Fill(testing::Sim& sim, const char* path) {
    return sim.object(path).get_component<engine::ui::Image>()->fill_amount();
}
// Writes the bar directly, so a test can start from a chosen level without spending the steps to
// reach it.
void SetFill(testing::Sim& sim, const char* path, float v) {
    sim.object(path).get_component<engine::ui::Image>()->set_fill_amount(v);
}
// Returns a copy, so a hint read before more frames run does not change with the label.
std::string Hint(testing::Sim& sim) {
    return sim.object("/Hint").get_component<engine::ui::Text>()->text;
}
// Height 1 and z 0 are fixed because the spots and stops that bodies are moved into stand on that
// line; x alone then picks the zone. A fixture zone placed off that line could not be reached with
// this helper.
void MoveTo(testing::Sim& sim, const char* path, float x) {
    sim.object(path).transform().set_position({x, 1, 0});
}

// Three crate spots (the second and third off, opened by the manager) and three kinematic crates.
const char* kCrateSite = R"({"objects": [
  {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
  {"name": "Hint", "components": [{"type": "Text"}]},
  {"name": "Manager", "components": [{"type": "CrateManager", "ParkingPositions": ["/Spot2", "/Spot3"], "objText": "/Hint"}]},
  {"name": "Spot1", "position": [0, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true}, {"type": "CrateScript", "filler": "/Bar"}]},
  {"name": "Spot2", "active": false, "position": [100, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true}, {"type": "CrateScript", "filler": "/Bar"}]},
  {"name": "Spot3", "active": false, "position": [200, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true}, {"type": "CrateScript", "filler": "/Bar"}]},
  {"name": "Crate1", "tag": "crate1", "position": [50, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "size": [1, 1, 1]}]},
  {"name": "Crate2", "tag": "crate2", "position": [60, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "size": [1, 1, 1]}]},
  {"name": "Crate3", "tag": "crate3", "position": [70, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "size": [1, 1, 1]}]}
]})";

// The step count is pinned from both sides: 200 steps of 0.005 must leave the bar short of full
// and the tag untouched, and one more must do everything at once. Changing the amount per step, or
// adding it up in another precision, moves the boundary and fails one side.
TEST(CrateSpot, CountsTheCrateAtIts201stStepFromEmpty) {
    testing::Sim sim;
    Load(sim, kCrateSite);
    game::SliderHandler::Slider7Val = 1.0f;  // forks held up
    MoveTo(sim, "/Crate1", 0);
    sim.frames(200);
    EXPECT_LT(Fill(sim, "/Bar"), 1.0f) << "200 x 0.005 rounds to just below 1 in single precision";
    EXPECT_TRUE(sim.object("/Crate1").compare_tag("crate1"));
    sim.frames(1);
    // Losing its tag is what marks a crate as counted; the later tests read the same sign to tell
    // which crate was taken.
    EXPECT_TRUE(sim.object("/Crate1").compare_tag("Untagged"));
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f);
    // The slider was put at 1 beforehand, so finding -1 here shows that the count itself wrote it.
    EXPECT_EQ(game::SliderHandler::Slider7Val, -1.0f) << "the forks go down";
    EXPECT_EQ(game::CrateManager::instance->MaterialCount(), 1);
    // The spot's removal and the opening of the next one are looked for one frame after the count,
    // not in the same frame.
    sim.frames(1);
    EXPECT_EQ(sim.find("/Spot1"), nullptr) << "the spot removes itself";
    EXPECT_TRUE(sim.object("/Spot2").active_self());
}

// Covers the loss in both ranges: from 0.2 one exit leaves 0.1, and from about 0.05 the same loss
// would give a negative fill, so it must stop at 0. The exits get two frames each, to let the move
// reach the physics step and the zone answer it.
TEST(CrateSpot, LeavingTakesATenthOffAndNeverGoesBelowZero) {
    testing::Sim sim;
    Load(sim, kCrateSite);
    MoveTo(sim, "/Crate1", 0);
    sim.frames(40);  // 0.2
    MoveTo(sim, "/Crate1", 50);
    sim.frames(2);
    // The tolerance of 0.001 is smaller than one step's 0.005, so a single stray step more or less
    // still fails.
    EXPECT_NEAR(Fill(sim, "/Bar"), 0.1f, 1e-3f);
    SetFill(sim, "/Bar", 0.05f);
    MoveTo(sim, "/Crate1", 0);
    // One step inside is enough to register an entry; without it there would be no exit for the
    // zone to answer.
    sim.frames(1);
    MoveTo(sim, "/Crate1", 50);
    sim.frames(2);
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f);
    // A body of no crate tag changes nothing.
    EXPECT_EQ(game::CrateManager::instance->MaterialCount(), 0);
}

// Each crate reports its own stay, so the shared bar gains 2 x 0.005 = 0.01 per step and is full
// after about 100 steps, with one more for rounding. Both crates are inside at that moment, which
// is the case where a double count could happen.
TEST(CrateSpot, TwoCratesInOneSpotFillTwiceAsFastAndOnlyOneCounts) {
    testing::Sim sim;
    Load(sim, kCrateSite);
    // The spot reaches from -2 to 2 and a crate is 1 wide, so at -0.8 and 0.8 they cover -1.3 to
    // -0.3 and 0.3 to 1.3: both fully inside and not touching each other.
    MoveTo(sim, "/Crate1", -0.8f);
    MoveTo(sim, "/Crate2", 0.8f);
    sim.frames(101);
    const bool one = sim.object("/Crate1").compare_tag("Untagged");
    const bool two = sim.object("/Crate2").compare_tag("Untagged");
    EXPECT_NE(one, two) << "exactly one crate is counted";
    EXPECT_EQ(game::CrateManager::instance->MaterialCount(), 1);
    // A crate alone needs 201 steps from empty, so 300 would be enough to count the second one if
    // the spot were still working. The next spot opens at x 100, out of reach of both.
    sim.frames(300);
    EXPECT_EQ(game::CrateManager::instance->MaterialCount(), 1) << "the spot is gone";
}

// Follows one crate after another through the chain of spots. The three spots share one bar, so
// each must leave it empty for the next; that is why 202 frames, 201 to fill and one for what
// follows, fit every crate.
TEST(CrateManager, FirstTwoCratesHintAndOpenTheNextSpotsTheThirdCompletes) {
    testing::Sim sim;
    Load(sim, kCrateSite);
    MoveTo(sim, "/Crate1", 0);
    sim.frames(202);
    EXPECT_EQ(Hint(sim), "Load another Object");
    EXPECT_TRUE(sim.object("/Spot2").active_self());
    // Only the next spot may open; opening the whole list on the first count would pass the check
    // above but not this one.
    EXPECT_FALSE(sim.object("/Spot3").active_self());
    sim.seconds(2.1);
    EXPECT_EQ(Hint(sim), "") << "the hint shows for 2 s";

    MoveTo(sim, "/Crate2", 100);
    sim.frames(202);
    EXPECT_TRUE(sim.object("/Spot3").active_self());
    EXPECT_EQ(Hint(sim), "Load another Object");
    // Checked after two crates so that the completion below can only come from the third.
    EXPECT_FALSE(GamePlayScript::GameComplete);

    MoveTo(sim, "/Crate3", 200);
    sim.frames(202);
    EXPECT_TRUE(sim.logged("Completed..."));
    EXPECT_TRUE(GamePlayScript::GameComplete);
}

// Each call starts its own 2 s clearing, and a later call does not cancel an earlier one. With
// calls at 0 s and 1.5 s, the first clearing falls at 2 s and blanks the second hint after only
// half a second. The reading at 2.1 s pins that timing, well before the second hint's own end at
// 3.5 s.
TEST(CrateManager, EarlierHintsClearingBlanksALaterOne) {
    testing::Sim sim;
    Load(sim, kCrateSite);
    auto* manager = game::CrateManager::instance.get();
    manager->ShowText();
    sim.seconds(1.5);
    manager->ShowText();
    EXPECT_EQ(Hint(sim), "Load another Object");
    sim.seconds(0.6);
    EXPECT_EQ(Hint(sim), "") << "the first hint's clearing came after 2 s";
}

// ---- vehicles onto the transporter -------------------------------------------------------------

const char* kVehicleSite = R"({"objects": [
  {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
  {"name": "Hint", "components": [{"type": "Text"}]},
  {"name": "Manager", "components": [{"type": "VehicleManagerScript", "ParkingPositions": ["/Spot2"], "objText": "/Hint"}]},
  {"name": "Spot1", "position": [0, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true},
     {"type": "VehiclePark", "filler": "/Bar", "SecondCar": "/Car2", "controller": "/Car1"}]},
  {"name": "Spot2", "active": false, "position": [100, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true},
     {"type": "VehiclePark", "filler": "/Bar"}]},
  {"name": "Car1", "position": [50, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "VehicleController"}],
   "children": [{"name": "Body", "tag": "car1", "components": [{"type": "Collider", "size": [1, 1, 1]}]},
                {"name": "Cab", "components": [{"type": "Collider", "size": [1, 1, 1], "center": [0, 1, 0]}]}]},
  {"name": "Car2", "active": false, "position": [60, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}],
   "children": [{"name": "Body", "tag": "car2", "components": [{"type": "Collider", "size": [1, 1, 1]}]}]}
]})";

// Runs both vehicle spots in order. The first has a second car and a controller to act on and
// reports to the manager; the second has neither and ends the mission. The second car starts
// inactive, so it can only be moved into its spot after the first has brought it in.
TEST(VehicleSpot, FirstVehicleAtIts250thStepStopsAndBringsTheSecondWhichCompletes) {
    testing::Sim sim;
    Load(sim, kVehicleSite);
    MoveTo(sim, "/Car1", 0);
    sim.frames(249);
    EXPECT_FALSE(sim.object("/Car2").active_self());
    // The fill is 249 x 0.004 = 0.996. The car has two colliders in the zone, and if the untagged
    // cab counted too the bar would have gained 0.008 per step and filled at about half this
    // count.
    EXPECT_NEAR(Fill(sim, "/Bar"), 0.996f, 1e-3f) << "one stay per step: only the tagged part counts";
    sim.frames(1);
    EXPECT_TRUE(sim.object("/Car1/Body").compare_tag("Untagged"));
    EXPECT_TRUE(sim.object("/Car2").active_self());
    // The controller sits on the car's root while the tag sits on its body child, so the spot
    // reaches it through its own controller field.
    EXPECT_FALSE(sim.object("/Car1").get_component<engine::physics::VehicleController>()->is_switched_on());
    EXPECT_EQ(Hint(sim), "Load another Vehicle");
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f);
    sim.frames(1);
    EXPECT_TRUE(sim.object("/Spot2").active_self());
    EXPECT_FALSE(GamePlayScript::GameComplete);

    MoveTo(sim, "/Car2", 100);
    // 250 steps to fill and one to spare, as the bar was emptied when the first vehicle was
    // counted.
    sim.frames(251);
    EXPECT_TRUE(GamePlayScript::GameComplete) << "the second spot completes the mission itself";
    // Still 1: the second vehicle does not pass through the manager's count, so completion here
    // does not depend on it.
    EXPECT_EQ(game::VehicleManagerScript::instance->MaterialCount(), 1);
}

// Calls the manager directly, without zones, to show that its behaviour hangs on the running
// count: the first call opens the listed spot and hints, the second completes, and the third hints
// again although the list holds one spot only.
TEST(VehicleManager, SecondCountCompletesAThirdHintsAgain) {
    testing::Sim sim;
    Load(sim, kVehicleSite);
    auto* manager = game::VehicleManagerScript::instance.get();
    manager->ShowText();
    EXPECT_TRUE(sim.object("/Spot2").active_self());
    EXPECT_EQ(Hint(sim), "Load another Vehicle");
    manager->ShowText();
    EXPECT_TRUE(GamePlayScript::GameComplete);
    // Lets the first hint's 2 s run out, so the text found after the third call is not a leftover.
    sim.seconds(2.1);
    manager->ShowText();
    EXPECT_EQ(Hint(sim), "Load another Vehicle");
}

// ---- the train stop --------------------------------------------------------------------------

const char* kTrainSite = R"({"objects": [
  {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
  {"name": "Stop", "position": [0, 1, 0], "components": [{"type": "Collider", "size": [10, 4, 4], "is_trigger": true},
     {"type": "TrainTrigger", "filler": "/Bar"}]},
  {"name": "Train", "position": [50, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}],
   "children": [{"name": "Body", "tag": "park", "components": [{"type": "Collider", "size": [2, 1, 6]}]}]},
  {"name": "Worker", "position": [0, 1, 1], "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider", "size": [0.5, 1, 0.5]}]}
]})";

// The worker stands in the stop from the start and the train is moved in and out, so the tag on
// the train's body child decides what fills the bar. The levels are measured in seconds of game
// time, not in steps.
TEST(TrainStop, BarRisesAtTheStopFallsAwayAndHoldsWhilePaused) {
    testing::Sim sim;
    Load(sim, kTrainSite);
    EXPECT_TRUE(sim.logged("Trigger object hova ha Worker"))
        << "every body in the stop is logged, whatever its tag";
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f) << "a worker is not the train";
    MoveTo(sim, "/Train", 0);
    sim.seconds(6);
    MoveTo(sim, "/Train", 50);
    sim.seconds(3);
    // Six seconds in and three away leave 0.3, which fits a tenth per second both ways: 0.6 - 0.3.
    EXPECT_NEAR(Fill(sim, "/Bar"), 0.3f, 0.01f);
    // Paused while the train is away and the bar is falling; five unpaused seconds at that rate
    // would have emptied it.
    sim.world().time().time_scale = 0;
    sim.seconds(5);
    EXPECT_NEAR(Fill(sim, "/Bar"), 0.3f, 0.01f);
    sim.world().time().time_scale = 1;
    MoveTo(sim, "/Train", 0);
    // From 0.3 the bar lacks 0.7, about 7 s at a tenth per second, so 8 s is enough to finish.
    sim.seconds(8);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f) << "the finished stop rests empty";
    // The train is still standing in the stop, so a stop that went on working would show a rising
    // bar here.
    sim.seconds(12);
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f);
}

// ---- the mud pit -----------------------------------------------------------------------------

// A digger body (no gravity) whose bucket child is tagged "bucket" and made of two volumes (a real
// bucket has five: each reports its own stay, yet the bar moves once per step), in a long mud zone.
const char* kMudSite = R"({"objects": [
  {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
  {"name": "Splash", "active": false},
  {"name": "Mud", "position": [0, 0, 0], "components": [{"type": "Collider", "size": [400, 2, 10], "is_trigger": true},
     {"type": "MudScript", "trailObj": "@trail", "filler": "/Bar", "rb": "/Digger", "particles": "/Splash"}]},
  {"name": "Digger", "position": [-150, 0.5, 0], "components": [{"type": "RigidBody", "use_gravity": false}],
   "children": [{"name": "Bucket", "tag": "bucket", "components": [{"type": "Collider", "size": [1, 0.5, 1]},
                                                                   {"type": "Collider", "size": [1, 0.1, 1], "center": [0, 0.3, 0]}]}]}
]})";
const char* kTrail = R"({"object": {"name": "Trail"}})";

// Differs from the general loader in handing over the trail as an asset, because the mud zone's
// trailObj refers to it as "@trail".
void LoadMud(testing::Sim& sim) {
    sim.frame_seconds = kStep;
    sim.use_fixture({"Site"}, {{"Site", kMudSite}}, {{"trail", kTrail}}, false);
    testing::RunningMission(sim);
    sim.world().load_scene_now("Site", engine::LoadMode::Additive);
    sim.frames(1);
}

// The bucket starts inside the mud, so entering brings the splash and the trail at once, while the
// bar waits for movement.
TEST(MudPit, BucketRestingInTheMudLeavesTheBarAlone) {
    testing::Sim sim;
    LoadMud(sim);
    sim.frames(100);
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f);
    EXPECT_TRUE(sim.object("/Splash").active_self());
    // Regression: each bucket volume's entry started a trail of its own, and the spares lay at the origin.
    const auto& roots = sim.world().roots();
    // Only scene roots are searched, so this counts trails that lie loose in the world, not one
    // attached below another object.
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](const engine::GameObject* o) { return o->name() == "Trail"; }),
              1)
        << "one dip, one trail";
}

// Checks the speed limit, the length of the fill and the single completion in one run. The mud
// reaches from -200 to 200 and the digger starts at -150; about 1054 steps at 3 m/s carry it some
// 63 m, so it never runs out of the zone.
TEST(MudPit, MovingFasterThanOneMetrePerSecondFillsTheBarAndCompletesOnce) {
    testing::Sim sim;
    LoadMud(sim);
    auto* body = sim.object("/Digger").get_component<engine::physics::RigidBody>();
    body->set_velocity({1.0f, 0, 0});  // exactly 1 m/s: not faster
    sim.frames(50);
    EXPECT_EQ(Fill(sim, "/Bar"), 0.0f);
    body->set_velocity({3.0f, 0, 0});
    // Short of full after 999 moving steps and full within five more means about 0.001 per step.
    // Had both bucket volumes added their share, the bar would have been full near step 500.
    sim.frames(999);
    EXPECT_LT(Fill(sim, "/Bar"), 1.0f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    sim.frames(5);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(Fill(sim, "/Bar"), 1.0f);
    // The digger is still moving in the mud with a full bar, which is when a repeated completion
    // would be asked for and logged as refused.
    sim.frames(50);
    EXPECT_FALSE(sim.logged("Show Game Complete refused")) << "the zone completes once";
}

// ---- dust between two markers ------------------------------------------------------------------

// Two dust zones, one with its dust named, one using its first child; a vehicle part tagged
// "StratEffect" switches the dust on, one tagged "EndEffect" off.
const char* kDustSite = R"({"objects": [
  {"name": "Dust", "active": false},
  {"name": "Named", "position": [0, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true},
     {"type": "EnanleDustEffect", "objectEnable": "/Dust"}]},
  {"name": "Unnamed", "position": [20, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true},
     {"type": "EnanleDustEffect"}], "children": [{"name": "Puff", "active": false}]},
  {"name": "Start", "tag": "StratEffect", "position": [50, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider"}]},
  {"name": "End", "tag": "EndEffect", "position": [60, 1, 0], "components": [{"type": "RigidBody", "is_kinematic": true}, {"type": "Collider"}]}
]})";

// Two moves cover four cases: each marker is tried in each zone. The markers then swap places, so
// the named dust must go off in the same frames in which the unnamed zone's child comes on.
TEST(DustEffect, StartMarkerSwitchesTheDustOnEndMarkerOffFirstChildWhenUnnamed) {
    testing::Sim sim;
    Load(sim, kDustSite);
    MoveTo(sim, "/Start", 0);
    MoveTo(sim, "/End", 20);
    sim.frames(2);
    EXPECT_TRUE(sim.object("/Dust").active_self());
    EXPECT_FALSE(sim.object("/Unnamed/Puff").active_self()) << "an end marker switches nothing on";
    MoveTo(sim, "/Start", 20);
    MoveTo(sim, "/End", 0);
    sim.frames(2);
    EXPECT_FALSE(sim.object("/Dust").active_self());
    EXPECT_TRUE(sim.object("/Unnamed/Puff").active_self()) << "without objectEnable its first child";
}

// ---- the content check -------------------------------------------------------------------------

struct CheckCase {
    // Becomes the test's name through the generator below, so it must be unique in the table and
    // hold only characters that GoogleTest accepts in a name.
    const char* name;
    const char* scene;
    // Matched as a part of the message, so an entry may stop early and leave the rest of the
    // wording free.
    const char* problem;  // "" when the scene is accepted
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const CheckCase kChecks[] = {
    {"BasketWithoutCounter",
     R"({"objects": [{"name": "Basket", "components": [{"type": "Collider", "is_trigger": true}, {"type": "StonesScript"}]}]})",
     "/Basket: StonesScript (its trigger) reports to a DiggerFiller, and the scene has none outside the missions"},
    {"BedNeedsNoCounter",
     R"({"objects": [{"name": "Bed", "components": [{"type": "Collider"}, {"type": "StonesScript"}]}]})", ""},
    {"CrateSpotWithoutManager",
     R"({"objects": [{"name": "Spot", "components": [{"type": "CrateScript"}]}]})",
     "/Spot: CrateScript reports to a CrateManager"},
    {"VehicleSpotWithoutManager",
     R"({"objects": [{"name": "Spot", "components": [{"type": "VehiclePark"}]}]})",
     "/Spot: VehiclePark reports to a VehicleManagerScript"},
    {"ManagerInAnotherMission",
     R"({"objects": [{"name": "Missions", "components": [{"type": "LevelsHandlerScript"}], "children": [
        {"name": "Mission01", "children": [{"name": "Spot", "components": [{"type": "CrateScript"}]}]},
        {"name": "Mission02", "children": [{"name": "Manager", "components": [{"type": "CrateManager"}]}]}]}]})",
     "/Missions/Mission01/Spot: CrateScript reports to a CrateManager, and the scene has none in /Missions/Mission01 or outside the missions"},
    {"ManagerInItsOwnMission",
     R"({"objects": [{"name": "Missions", "components": [{"type": "LevelsHandlerScript"}], "children": [
        {"name": "Mission01", "children": [{"name": "Spot", "components": [{"type": "CrateScript"}]},
                                          {"name": "Manager", "components": [{"type": "CrateManager"}]}]}]}]})", ""},
    {"CounterOutsideTheMissions",
     R"({"objects": [{"name": "Counter", "components": [{"type": "DiggerFiller"}]},
                     {"name": "Missions", "components": [{"type": "LevelsHandlerScript"}], "children": [
        {"name": "Mission01", "children": [{"name": "Basket", "components": [{"type": "Collider", "is_trigger": true}, {"type": "StonesScript"}]}]}]}]})", ""},
};
// clang-format on

class SceneCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SceneCheck, ZoneWithoutItsCounterOrManagerIsRefusedAtLoad) {
    const CheckCase& c = GetParam();
    const std::string problem = testing::SceneCheckProblem(c.scene);
    // Accepted scenes need a branch of their own: searching a message for an empty text succeeds
    // in any message, so a wrongly refused scene would pass.
    if (std::string(c.problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; the same text further along gives npos and fails.
        EXPECT_EQ(problem.rfind("scenes/Site.json: ", 0), 0u) << "the message names the file: " << problem;
    }
}

// Each table row becomes one test named after its row, so a single case can be picked with a
// filter and a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Zones, SceneCheck, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace trackbed
