// The mission radar: a target's two markers swap between the layers "Radar" and "Invisible" at the
// radar's radius (exactly the radius counts as near), the border marker stays on the circle in the
// target's direction, the heading arrow turns about the vertical only, and the truck's stage end
// removes the markers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "game/mission/RadarObjectScript.hpp"
#include "game/mission/RadarScript.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::RadarScript;

// The vehicle carries the radar centre; the target starts switched off and the stage's
// RadarObjectScript hands it over.
const char* kRadarScene = R"({"objects": [
  {"name": "Radar", "components": [{"type": "RadarScript", "radarPrefab": "@marker", "switchDistance": 50,
                                    "Arrow": "/Radar/Arrow"}],
   "children": [{"name": "Arrow"}, {"name": "Lens", "components": [{"type": "RadarLens"}]}]},
  {"name": "Vehicle", "children": [{"name": "Centre", "position": [0, 2, 0]}]},
  {"name": "Target", "active": false, "position": [0, 2, 30]},
  {"name": "Stage", "components": [{"type": "RadarObjectScript", "helpTrans": "/Vehicle/Centre",
                                     "newobj": "/Stage", "targetObjs": "/Target"}]}]})";

// Stands in for the scene's "@marker" prefab. It begins on the layer "Radar", so a marker found on
// "Invisible" was moved there by the radar.
const char* kMarker = R"({"object": {"name": "Marker", "layer": "Radar"}})";

// The result of the lookup is unwrapped unchecked, so the name must be one of the engine's layers.
int Layer(const char* name) {
    return *engine::layer_from_name(name);
}

// Plain pointers that do not keep the objects alive. Tests that outlast the markers hold them
// through engine::Ref instead.
struct Markers {
    engine::GameObject* marker;
    engine::GameObject* border;
};

Markers Pair(const RadarScript& radar, std::size_t i = 0) {
    // at() throws when the radar has no such marker, so a failed handover ends the test instead of
    // reading past the list. Both lists use the same index for the same target.
    return {radar.Markers().at(i).get(), radar.BorderMarkers().at(i).get()};
}

// Loads the scene and runs one frame, in which the stage hands its target over and the radar makes
// the markers. The returned reference belongs to the Sim's world and must not outlive it.
RadarScript& Start(testing::Sim& sim) {
    sim.use_fixture({"Mission"}, {{"Mission", kRadarScene}}, {{"marker", kMarker}});
    sim.frames(1);
    return *sim.object("/Radar").get_component<RadarScript>();
}

TEST(Radar, TargetHandsItselfOverWhenItsStageStarts) {
    testing::Sim sim;
    RadarScript& radar = Start(sim);
    // The scene holds the target switched off, so the handover is what switched it on.
    EXPECT_TRUE(sim.object("/Target").active_self());
    // The tracked target, the centre and the stage object are static members of RadarScript,
    // shared by all radars in the process, while the marker lists belong to the one radar.
    EXPECT_EQ(RadarScript::trackedObjects.get(), &sim.object("/Target"));
    EXPECT_EQ(RadarScript::helpTransform.get(), &sim.object("/Vehicle/Centre"));
    EXPECT_EQ(RadarScript::newobj.get(), &sim.object("/Stage"));
    ASSERT_EQ(radar.Markers().size(), 1u);
    ASSERT_EQ(radar.BorderMarkers().size(), 1u);
    EXPECT_NEAR(glm::distance(Pair(radar).marker->transform().position(), engine::Vec3(0, 2, 30)), 0, 1e-4f);
}

TEST(Radar, MarkersSwapLayersAtTheRadius) {
    struct Case {
        float distance;
        bool far;
    };
    // The values close in on the scene's switchDistance of 50 from both sides. At exactly 50 the
    // target still counts as near, so the comparison has to be a strict "greater than".
    const Case cases[] = {{10, false}, {49.99f, false}, {50, false}, {50.01f, true}, {200, true}};
    for (const Case& c : cases) {
        // A new scene for each distance keeps the layers of one case from carrying over into the
        // next.
        testing::Sim sim;
        RadarScript& radar = Start(sim);
        // Moves the marker and leaves the target at 30, so the layers follow the marker's own
        // distance. The centre is at (0, 2, 0), which makes z the distance itself.
        Pair(radar).marker->transform().set_position({0, 2, c.distance});  // straight ahead of the centre
        sim.frames(1);
        const Markers m = Pair(radar);
        EXPECT_EQ(m.marker->layer(), Layer(c.far ? "Invisible" : "Radar")) << c.distance;
        EXPECT_EQ(m.border->layer(), Layer(c.far ? "Radar" : "Invisible")) << c.distance;
    }
}

TEST(Radar, CrossingTheRadiusSwapsBothMarkersInTheSameFrame) {
    testing::Sim sim;
    RadarScript& radar = Start(sim);
    const Markers m = Pair(radar);
    ASSERT_EQ(m.marker->layer(), Layer("Radar"));
    // The centre moves with the vehicle to z = -25, and 30 + 25 = 55 lies beyond the radius of 50.
    sim.object("/Vehicle").transform().set_position({0, 0, -25});  // the target is now 55 m away
    sim.frames(1);
    EXPECT_EQ(m.marker->layer(), Layer("Invisible"));
    EXPECT_EQ(m.border->layer(), Layer("Radar"));
    // Now the distance is 30 + 15 = 45, back inside the radius, and both layers must return in
    // this one frame.
    sim.object("/Vehicle").transform().set_position({0, 0, -15});
    sim.frames(1);
    EXPECT_EQ(m.marker->layer(), Layer("Radar"));
    EXPECT_EQ(m.border->layer(), Layer("Invisible"));
}

// All three targets lie beyond the radius, each in another direction, so the border marker is the
// one in use.
TEST(Radar, BorderMarkerStaysOnTheCircleInTheTargetsDirection) {
    for (const engine::Vec3 target :
         {engine::Vec3(80, 2, 0), engine::Vec3(-150, 2, 150), engine::Vec3(0, 2, -400)}) {
        testing::Sim sim;
        RadarScript& radar = Start(sim);
        // Moves the centre away from the origin to (5, 2, 5), so a circle drawn around the world's
        // origin would fail. For the first target the border marker lands at about (54.9, 2, 1.7).
        sim.object("/Vehicle").transform().set_position({5, 0, 5});
        Pair(radar).marker->transform().set_position(target);
        sim.frames(1);
        const engine::Vec3 centre = sim.object("/Vehicle/Centre").transform().position();
        const engine::Vec3 border = Pair(radar).border->transform().position();
        EXPECT_NEAR(glm::distance(border, centre), 50.0f, 1e-3f);
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks the direction apart from the distance.
        EXPECT_NEAR(glm::dot(glm::normalize(border - centre), glm::normalize(target - centre)), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(sim.object("/Radar").transform().position(), centre), 0, 1e-5f)
            << "the radar follows its centre";
    }
}

TEST(Radar, ArrowShowsTheHeadingWithoutPitchOrRoll) {
    testing::Sim sim;
    Start(sim);
    engine::GameObject& vehicle = sim.object("/Vehicle");
    engine::GameObject& arrow = sim.object("/Radar/Arrow");
    vehicle.transform().set_euler_angles({0, 35, 0});
    sim.frames(1);
    EXPECT_NEAR(testing::WorldAngles(arrow).y, 35.0f, 1e-3f);
    // Same heading with pitch and roll added. The arrow's up vector must stay vertical, which it
    // would not if it copied the vehicle's whole rotation.
    vehicle.transform().set_euler_angles({25, 35, -15});
    sim.frames(1);
    EXPECT_NEAR(glm::distance(arrow.transform().up(), engine::Vec3(0, 1, 0)), 0.0f, 1e-5f)
        << "a turn about the vertical only";
}

// The lens looks straight down with its top towards the vehicle's heading: what lies ahead is up on the
// radar, the vehicle's pitch and roll aside.
TEST(Radar, TheLensTurnsWithTheVehicleSoThatAheadIsUp) {
    testing::Sim sim;
    Start(sim);
    engine::GameObject& vehicle = sim.object("/Vehicle");
    engine::GameObject& lens = sim.object("/Radar/Lens");
    // The first two poses are plain headings; the third adds pitch and roll to a heading of 90,
    // which the lens must ignore.
    for (const engine::Vec3& pose :
         {engine::Vec3{0, 90, 0}, engine::Vec3{0, 225, 0}, engine::Vec3{20, 90, -10}}) {
        vehicle.transform().set_euler_angles(pose);
        sim.frames(1);
        const float yaw = glm::radians(pose.y);
        EXPECT_NEAR(glm::distance(lens.transform().forward(), engine::Vec3(0, -1, 0)), 0.0f, 1e-4f) << pose.y;
        // The heading as a level direction: 90 degrees gives (1, 0, 0) and 225 gives about (-0.71,
        // 0, -0.71). The tolerance is wider here than for the view straight down.
        EXPECT_NEAR(glm::distance(lens.transform().up(), engine::Vec3(std::sin(yaw), 0, std::cos(yaw))), 0.0f,
                    0.05f)
            << "heading " << pose.y;
    }
}

TEST(Radar, MarkersLieFlatWhateverTheTargetsHeading) {
    testing::Sim sim;
    // The last argument keeps the fixture from loading the scene, so the target can be turned
    // before the first frame makes its markers.
    sim.use_fixture({"Mission"}, {{"Mission", kRadarScene}}, {{"marker", kMarker}}, false);
    sim.load_scene("Mission");
    sim.object("/Target").transform().set_euler_angles({0, 120, 0});
    sim.frames(1);
    const RadarScript& radar = *sim.object("/Radar").get_component<RadarScript>();
    for (const auto& m : {radar.Markers()[0], radar.BorderMarkers()[0]})
        EXPECT_NEAR(glm::dot(m->transform().up(), engine::Vec3(0, 0, 1)), 1.0f, 1e-3f)
            << "turned 90 degrees about x, within a degree of it whatever the heading";
}

TEST(Radar, ChangeTrackedObjectsRemovesTheMarkersAndKeepsTheTarget) {
    testing::Sim sim;
    RadarScript& radar = Start(sim);
    // A Ref turns false once its object is destroyed, which a plain pointer from Pair could not
    // show.
    engine::Ref<engine::GameObject> marker = Pair(radar).marker;
    engine::Ref<engine::GameObject> border = Pair(radar).border;
    radar.ChangeTrackedObjects();
    // The lists are emptied by the call itself; the marker objects are checked a frame later, when
    // they must be gone.
    EXPECT_TRUE(radar.Markers().empty());
    EXPECT_TRUE(radar.BorderMarkers().empty());
    sim.frames(1);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(border);
    // Only the markers go. The static target stays set, so a tracked target does not mean that
    // there are markers to place.
    EXPECT_EQ(RadarScript::trackedObjects.get(), &sim.object("/Target"));
    sim.frames(10);  // nothing to place until the next target arrives
}

TEST(Radar, SecondTargetReplacesTheFirstAndLeavesItsMarkersWhereTheyAre) {
    testing::Sim sim;
    RadarScript& radar = Start(sim);
    engine::Ref<engine::GameObject> old_marker = Pair(radar).marker;
    engine::GameObject* next = sim.world().create_object("NextTarget");
    next->transform().set_position({0, 2, 300});
    // Added while the scene is running, so its start, and with it the handover, comes in the next
    // frame.
    auto* stage = sim.world().create_object("NextStage")->add_component<game::RadarObjectScript>();
    stage->helpTrans = &sim.object("/Vehicle/Centre");
    stage->targetObjs = next;
    sim.frames(1);
    EXPECT_EQ(RadarScript::trackedObjects.get(), next);
    // The new markers take the place of the old ones in the list instead of being appended.
    ASSERT_EQ(radar.Markers().size(), 1u);
    EXPECT_NE(radar.Markers()[0].get(), old_marker.get());
    // The replaced marker is still alive but no longer in the radar's list. This differs from
    // ChangeTrackedObjects, which destroys the markers. Checked first because the next line reads
    // through it.
    ASSERT_TRUE(old_marker);
    EXPECT_EQ(old_marker->layer(), Layer("Radar")) << "the old marker keeps the layer it last had";
}

TEST(Radar, HiddenRadarNeverPublishesAndTargetsStillShow) {
    // Mode 2 hides the radar before anything wakes.
    testing::Sim sim;
    sim.use_fixture({"Mission"}, {{"Mission", kRadarScene}}, {{"marker", kMarker}}, false);
    // Between begin_batch and end_batch nothing wakes, so the radar must be switched off inside
    // the batch; after it, the radar would already have woken.
    sim.world().begin_batch();
    sim.world().load_scene_now("Mission");
    sim.object("/Radar").set_active(false);
    sim.world().end_batch();
    sim.frames(3);
    // The radar publishes itself when it wakes. Code that uses the static instance must therefore
    // cope with an empty one in missions that hide the radar.
    EXPECT_FALSE(RadarScript::instance);
    // The stage switches its target on by itself, so the player still gets one when no radar is
    // there to mark it.
    EXPECT_TRUE(sim.object("/Target").active_self());
}

}  // namespace
}  // namespace trackbed
