// The track missions' counters and surface zones: each counter's step and completing count, the layers
// rising and sinking by their per-step rules, the wet look coming up to its end value, the track pieces
// appearing one by one (also with a second slab while the first one's pieces still appear), the scenes
// the content check refuses at load, and an emitter's rate and the retiring of its pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/shape.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/zones/ConcreateMachineController.hpp"
#include "game/zones/MaterialEmitter.hpp"
#include "game/zones/RoadRollerScript.hpp"
#include "game/zones/SandFillerScript.hpp"
#include "game/zones/SlabeManger.hpp"
#include "game/zones/WaterFiller.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/mission_harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed {
namespace {

using game::GamePlayScript;

constexpr float kHeightTol = 0.025f;  // one physics step's rise, and a little

// The scene with a running mission controller beside it (made first, so that the counters see it).
void Load(testing::Sim& sim, const std::string& scene,
          const std::map<std::string, std::string>& templates = {}) {
    sim.use_fixture({"Site"}, {{"Site", scene}}, templates, false);
    testing::RunningMission(sim);
    // The additive load keeps the mission controller made just before it; the frame that follows
    // runs before a test touches the scene.
    sim.world().load_scene_now("Site", engine::LoadMode::Additive);
    sim.frames(1);
}

// A bar, the counters (all five), a zone at the origin with the given component and children, and a
// floating load tagged `tag` outside it, which the tests move in and out.
std::string Site(const std::string& zone, const std::string& children, const std::string& tag,
                 bool counters = true) {
    // The text opens with a comma because it is pasted straight after the Shape entry of
    // "Counters". Left empty, it still gives valid JSON: an object with a Shape and no counters.
    const std::string counter_list = counters ? R"(,
        {"type": "SandFillerScript", "filler": "/Bar"}, {"type": "RoadRollerScript", "filler": "/Bar"},
        {"type": "WaterFiller", "filler": "/Bar"}, {"type": "SlabeManger", "filler": "/Bar"},
        {"type": "ConcreateMachineController", "filler": "/Bar"})"
                                              : "";
    // The zone's trigger spans -2 to 2 in x, and the load is a 1 m cube at x = 20, so it starts
    // well outside. Gravity is off, so the load stays at the height where a test puts it.
    return R"({"objects": [
      {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0}]},
      {"name": "Counters", "components": [{"type": "Shape"})" +
           counter_list + R"(]},
      {"name": "Zone", "components": [{"type": "Collider", "size": [4, 2, 4], "is_trigger": true},
                                      {"type": ")" +
           zone + R"("}],
       "children": [)" +
           children + R"(]},
      {"name": "Load", "tag": ")" +
           tag + R"(", "position": [20, 0, 0],
       "components": [{"type": "RigidBody", "mass": 10, "use_gravity": false, "can_sleep": false},
                      {"type": "Collider", "size": [1, 1, 1]}]}]})";
}

// Builds n sibling objects C0, C1 and so on, joined by commas for a "children" list; n = 0 gives
// an empty list. `extra` is pasted inside each object after its position, so it must begin with a
// comma itself.
std::string Layers(int n, const std::string& extra = "") {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += R"({"name": "C)" + std::to_string(i) + R"(", "position": [0, 0, 0])" + extra + "}";
    }
    return out;
}

// Only sets the position: the zone notices an entry or exit at a later physics step, so a caller
// must run some time after each move. With the sizes in Site, any x beyond 2.5 either way is
// outside.
void MoveLoad(testing::Sim& sim, float x) {
    sim.object("/Load").transform().set_position({x, 0, 0});
}
float Height(testing::Sim& sim, const std::string& path) {
    return sim.object(path).transform().local_position().y;
}
float Bar(testing::Sim& sim) {
    return sim.object("/Bar").get_component<engine::ui::Image>()->fill_amount();
}
// The comparison is exact, trailing space included, so a change to the logged text would make this
// count 0.
int Completions() {
    int n = 0;
    for (const auto& l : engine::Log::lines())
        if (l.text == "Show Game Complete fun Call ") ++n;
    return n;
}

// ---- counters -------------------------------------------------------------------------------------

struct CounterCase {
    const char* name;
    // What each delivery adds to the bar's fill, where 1 is full.
    float step;
    // The number of the delivery that completes the mission, counted from 1.
    int completing;
};

// Drives one counter through FillingSand directly; the load never enters the zone, so no other
// deliveries mix into the count. The type needs a static Instance, a `fillingsand` count and
// FillingSand().
template <class Counter>
void CheckCounter(const CounterCase& c) {
    SCOPED_TRACE(c.name);
    testing::Sim sim;
    Load(sim, Site("IncreaseSand", Layers(1), "Dest"));
    Counter& counter = *sim.object("/Counters").get_component<Counter>();
    // Each case builds a new Sim, so this makes sure that Instance points to the counter of this
    // scene and not to one from an earlier case.
    ASSERT_EQ(Counter::Instance.get(), &counter);
    // Starting at 1 makes completing - 1 calls, which leaves the counter one delivery short.
    for (int i = 1; i < c.completing; ++i) counter.FillingSand();
    EXPECT_EQ(counter.fillingsand, c.completing - 1);
    // The expected fill is capped at 1, since the steps can add up to more: 150 deliveries of
    // 0.0067 make 1.005.
    EXPECT_NEAR(Bar(sim), std::min(1.0f, c.step * static_cast<float>(c.completing - 1)), 1e-4f);
    EXPECT_FALSE(GamePlayScript::GameComplete) << "one delivery short completes nothing";
    EXPECT_FALSE(sim.logged("Level Complete"));
    counter.FillingSand();
    EXPECT_TRUE(sim.logged("Level Complete"));
    EXPECT_TRUE(GamePlayScript::GameComplete);
    counter.FillingSand();  // counted, but the mission completes once
    EXPECT_EQ(counter.fillingsand, c.completing + 1);
    EXPECT_EQ(Completions(), 1);
}

TEST(TrackCounters, EachCompletesOnceAtItsCount) {
    // 150 x 0.0067 = 1.005, so the bar is already full one delivery before the one that completes.
    CheckCounter<game::SandFillerScript>({"SandFillerScript", 0.0067f, 151});
    CheckCounter<game::ConcreateMachineController>({"ConcreateMachineController", 0.0067f, 151});
    // Here too the bar fills one delivery early: 145 x 0.0069 = 1.0005, and the 146th completes.
    CheckCounter<game::RoadRollerScript>({"RoadRollerScript", 0.0069f, 146});
    CheckCounter<game::WaterFiller>({"WaterFiller", 0.0069f, 146});
    // The slabs differ from the others: 62 x 0.016 = 0.992, so the mission completes while the bar
    // is still just short of full. The completing count can't be worked out from the bar alone.
    CheckCounter<game::SlabeManger>({"SlabeManger", 0.016f, 62});
}

TEST(TrackCounters, SandBarIsFullAtTheHundredFiftiethWithoutCompleting) {
    testing::Sim sim;
    Load(sim, Site("IncreaseSand", Layers(1), "Dest"));
    auto& counter = *sim.object("/Counters").get_component<game::SandFillerScript>();
    for (int i = 0; i < 150; ++i) counter.FillingSand();
    // An exact comparison works because the sum, about 1.005, is cut off at 1; the rounding of 150
    // additions is far smaller than that surplus.
    EXPECT_EQ(Bar(sim), 1.0f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST(TrackCounters, AnEndedMissionIsNotCompletedAgain) {
    testing::Sim sim;
    Load(sim, Site("IncreaseSand", Layers(1), "Dest"));
    auto& counter = *sim.object("/Counters").get_component<game::SlabeManger>();
    // The mission is lost before the first delivery, so the 62 that follow reach the completing
    // count in a mission that has already ended.
    GamePlayScript::instance->ShowGameOver("time");
    for (int i = 0; i < 62; ++i) counter.FillingSand();
    EXPECT_FALSE(sim.logged("Level Complete"));
    EXPECT_EQ(Completions(), 0);
}

// The bar starts half full to tell the two possible orders apart. Scaling from the fill before the
// delivery gives 1 - 0.5 = 0.5; scaling after the step of 0.0067 would give 0.4933 and fail. The
// uneven x and z scales show that only y changes.
TEST(TrackCounters, ConcreteLoadShrinksAsTheBarFills) {
    testing::Sim sim;
    Load(sim, R"({"objects": [
      {"name": "Bar", "components": [{"type": "Image", "fill_amount": 0.5}]},
      {"name": "Load", "scale": [2, 1, 3]},
      {"name": "Counter", "components": [{"type": "ConcreateMachineController", "filler": "/Bar", "mesh": "/Load"}]}]})");
    auto& counter = *sim.object("/Counter").get_component<game::ConcreateMachineController>();
    counter.FillingSand();
    const engine::Vec3 s = sim.object("/Load").transform().local_scale();
    EXPECT_FLOAT_EQ(s.x, 2.0f);
    EXPECT_FLOAT_EQ(s.y, 0.5f) << "1 - the fill before this delivery";
    EXPECT_FLOAT_EQ(s.z, 3.0f);
}

// Two slabs 0.3 s apart each set their own switch-off. If the second one restarted a shared timer
// instead, the flash would still be on at the check, provided that the delay lies between 0.35 s
// and 0.65 s.
TEST(TrackCounters, EachSlabSchedulesItsOwnFlashEnd) {
    testing::Sim sim;
    Load(sim, R"({"objects": [
      {"name": "Flash", "active": false},
      {"name": "Counter", "components": [{"type": "SlabeManger", "animationObject": "/Flash"}]}]})");
    auto& counter = *sim.object("/Counter").get_component<game::SlabeManger>();
    counter.FillingSand();
    EXPECT_TRUE(sim.object("/Flash").active_self());
    sim.seconds(0.3);
    counter.FillingSand();
    sim.seconds(0.35);  // 0.65 s after the first slab, 0.35 s after the second
    EXPECT_FALSE(sim.object("/Flash").active_self()) << "the first slab's switch-off ends the flash";
}

// ---- surface zones -----------------------------------------------------------------------------------

struct RaiseCase {
    const char* zone;
    // The number of layers as text: "1" selects a single active layer, and any other value selects
    // the two inactive track pieces.
    const char* children;
};

// Runs the three raising zones through the same steps: the load in for 0.1 s, in for a further
// second, then out for half a second. The layer must rise at 1 m/s, stop near 0.23 and stay there.
TEST(TrackZones, LayersRiseWhileMaterialLiesOnThemAndStopAtTheirLimit) {
    // The pieces start inactive because a ManageTracks zone is what makes them appear; their
    // height can be read either way.
    const std::string tracks = Layers(2, R"(, "active": false)");
    const RaiseCase cases[] = {{"IncreaseSand", "1"}, {"IncreaseCement", "1"}, {"ManageTracks", "2"}};
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.zone);
        testing::Sim sim;
        Load(sim, Site(c.zone, std::string(c.children) == "1" ? Layers(1) : tracks, "Dest"));
        MoveLoad(sim, 0);
        sim.seconds(0.1);
        EXPECT_NEAR(Height(sim, "/Zone/C0"), 0.1f, kHeightTol) << "1 m per game second";
        sim.seconds(1.0);
        EXPECT_GE(Height(sim, "/Zone/C0"), 0.23f);
        // The limit is tested before a step is added, so the layer may pass 0.23 by up to one
        // step's rise but not by two.
        EXPECT_LT(Height(sim, "/Zone/C0"), 0.23f + 0.021f) << "stops at the first step that finds it at 0.23";
        MoveLoad(sim, 20);
        sim.seconds(0.5);
        EXPECT_GE(Height(sim, "/Zone/C0"), 0.23f) << "never sinks again";
    }
}

TEST(TrackZones, EveryEntryCountsAndOtherTagsAreIgnored) {
    struct Case {
        const char* zone;
        const char* tag;
        float step;  // the bar step of the zone's counter
    };
    const Case cases[] = {{"IncreaseSand", "Dest", 0.0067f},
                          {"IncreaseCement", "Dest", 0.0067f},
                          {"ManageTracks", "Dest", 0.016f},
                          {"DescreaseSand", "Roller", 0.0069f},
                          {"WaterCollision", "Water", 0.0069f}};
    // One set of children that suits all five zones: DescreaseSand needs two children, and
    // WaterCollision needs a second Shape on child 1.
    const std::string kids =
        R"({"name": "C0"}, {"name": "C1", "components": [{"type": "Shape"}, {"type": "Shape"}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        testing::Sim sim;
        Load(sim, Site(c.zone, kids, c.tag));
        for (int i = 0; i < 3; ++i) {  // in, out, in again...
            // Both stays last 0.2 s, long enough for physics steps to see the load inside and then
            // outside; without the exit the next move in would not be a new entry.
            MoveLoad(sim, 0);
            sim.seconds(0.2);
            MoveLoad(sim, 20);
            sim.seconds(0.2);
        }
        EXPECT_NEAR(Bar(sim), 3 * c.step, 1e-4f) << "three entries, three deliveries";

        // This second world is made while the first still exists, so the reads below must go
        // through `other`. Its load carries a tag that none of the zones accept.
        testing::Sim other;
        Load(other, Site(c.zone, kids, "Untagged"));
        MoveLoad(other, 0);
        other.seconds(0.5);
        EXPECT_EQ(Bar(other), 0.0f);
        EXPECT_EQ(Height(other, "/Zone/C0"), 0.0f);
    }
}

// The sand starts at -0.4 and sinks at 1 m/s, so after 0.1 s it is near -0.5 and the surface has
// risen 0.8 x 0.1 = 0.08. The sand stops at -0.68 after 0.28 m, which leaves the surface near
// 0.224, short of its own limit of 0.4.
TEST(TrackZones, RollerPressesSandAndLiftsTheSurfaceOnlyWhileTheSandSinks) {
    testing::Sim sim;
    Load(sim, Site("DescreaseSand", R"({"name": "C0", "position": [0, -0.4, 0]}, {"name": "C1"})", "Roller"));
    MoveLoad(sim, 0);
    sim.seconds(0.1);
    EXPECT_NEAR(Height(sim, "/Zone/C0"), -0.5f, kHeightTol);
    EXPECT_NEAR(Height(sim, "/Zone/C1"), 0.08f, kHeightTol) << "0.8 m per metre the sand sinks";
    sim.seconds(1.0);
    EXPECT_LE(Height(sim, "/Zone/C0"), -0.68f);
    EXPECT_GT(Height(sim, "/Zone/C0"), -0.68f - 0.021f);
    const float surface = Height(sim, "/Zone/C1");
    // The sand can overshoot its limit by one step, which lifts the surface a little further; the
    // tolerance of 0.02 covers that.
    EXPECT_NEAR(surface, 0.8f * 0.28f, 0.02f) << "the sand had only 0.28 m to go";
    EXPECT_LT(surface, 0.4f);
    sim.seconds(1.0);
    // Equality is exact on purpose: with the load still in the zone for another second, even one
    // more small lift would show.
    EXPECT_EQ(Height(sim, "/Zone/C1"), surface) << "below its limit, but the sand no longer sinks";
}

TEST(TrackZones, WaterBringsTheWetLookUpToItsEndValue) {
    testing::Sim sim;
    Load(sim, Site("WaterCollision", R"({"name": "C0"}, {"name": "C1", "components": [
        {"type": "Shape", "color": "#808080"}, {"type": "Shape", "color": "#402010"}]})",
                   "Water"));
    auto shapes = sim.object("/Zone/C1").get_components<engine::render::Shape>();
    // Stops the test here if a Shape is missing, because the lines below index both of them.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]->color.a, 0.0f) << "fully clear before any water";
    EXPECT_EQ(shapes[0]->color.a, 1.0f) << "the first material is left alone";
    MoveLoad(sim, 0);
    // Starts with the clear value and then gains an entry only when the alpha changes, so its size
    // is the number of distinct values seen in order, however many frames each one lasted.
    std::vector<float> seen{0.0f};
    for (int i = 0; i < 60; ++i) {
        sim.frames(1);
        if (shapes[1]->color.a != seen.back()) seen.push_back(shapes[1]->color.a);
    }
    // Must be an assertion that stops the test, since the next line reads seen[3].
    ASSERT_EQ(seen.size(), 4u) << "0, 0.08, 0.16, 0.24";
    EXPECT_NEAR(seen[3], 0.24f, 1e-6f);
    EXPECT_NEAR(shapes[1]->color.r, 0x40 / 255.0f, 1e-3f) << "the colour is kept";
    MoveLoad(sim, 20);
    sim.seconds(1);
    EXPECT_NEAR(shapes[1]->color.a, 0.24f, 1e-6f) << "it never dries";
}

// When each piece of a ManageTracks zone first showed, in game seconds after `from`.
std::vector<double> Appearances(testing::Sim& sim, int pieces, double from, double until) {
    // -1 means "not seen yet", and it stays in the result for a piece that doesn't appear before
    // `until`.
    std::vector<double> at(static_cast<std::size_t>(pieces), -1);
    while (sim.world().time().time - from < until) {
        // The frame runs before the look, so a piece already showing at `from` is recorded one
        // frame late, not at 0. Other times are exact to one frame.
        sim.frames(1);
        for (int i = 0; i < pieces; ++i)
            if (at[i] < 0 && sim.object("/Zone/C" + std::to_string(i)).active_self())
                at[i] = sim.world().time().time - from;
    }
    return at;
}

TEST(TrackZones, TrackPiecesAppearOneByOne) {
    testing::Sim sim;
    Load(sim, Site("ManageTracks", Layers(4, R"(, "active": false)"), "Dest"));
    MoveLoad(sim, 0);
    // The entry comes with the first physics step after the move.
    while (!sim.object("/Zone/C0").active_self()) sim.frames(1);
    // Time is counted from the frame in which piece 0 was first seen, not from the move, because
    // the wait for the physics step would otherwise shift all the expected times.
    const double t0 = sim.world().time().time;
    const auto at = Appearances(sim, 4, t0, 0.6);
    // Piece i is due 0.1 x i seconds after piece 0, give or take one frame at 60 per second. Piece
    // 0 is left out because it defines the start.
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(at[i], 0.1 * i, 1.0 / 60 + 1e-6) << "piece " << i;
    EXPECT_EQ(sim.world().routine_count(), 0u) << "the routine ends after the last piece";
}

TEST(TrackZones, ASecondSlabStartsItsOwnRoutineBesideTheFirst) {
    testing::Sim sim;
    // Seven pieces are the most that one laying routine shows, which keeps the first routine busy
    // for about 0.6 s and leaves time to start the second.
    Load(sim, Site("ManageTracks", Layers(7, R"(, "active": false)"), "Dest"));
    MoveLoad(sim, 0);
    while (!sim.object("/Zone/C0").active_self()) sim.frames(1);
    const double t0 = sim.world().time().time;
    sim.seconds(0.25);  // pieces 0, 1, 2 shown
    // Take the shown pieces away and bring a second slab in while the first routine still runs.
    for (int i = 0; i < 3; ++i) sim.object("/Zone/C" + std::to_string(i)).set_active(false);
    MoveLoad(sim, 20);
    sim.seconds(0.05);
    MoveLoad(sim, 0);
    while (!sim.object("/Zone/C0").active_self()) sim.frames(1);
    // The first routine is about 0.3 s in, with pieces left to show, so both must be alive at this
    // moment.
    EXPECT_EQ(sim.world().routine_count(), 2u);
    const double t1 = sim.world().time().time;
    EXPECT_NEAR(t1 - t0, 0.3, 0.05);
    // The second routine shows its last piece 0.6 s after its first, so 0.75 s covers it; the
    // first routine ends sooner.
    sim.seconds(0.75);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(sim.object("/Zone/C" + std::to_string(i)).active_self()) << i;
    EXPECT_EQ(sim.world().routine_count(), 0u);
    EXPECT_NEAR(Bar(sim), 2 * 0.016f, 1e-5f);
}

// ---- set-up errors -----------------------------------------------------------------------------------

TEST(TrackZones, ScenesWhoseZonesCannotWorkAreRefusedAtLoadNamingTheZone) {
    struct Case {
        const char* zone;
        std::string children;
        bool counters;
        // Any part of the expected message, since it is searched for in the full text; several
        // cases give only its beginning.
        const char* problem;  // "" when accepted
    };
    const std::string wet =
        R"({"name": "C0"}, {"name": "C1", "components": [{"type": "Shape"}, {"type": "Shape"}]})";
    // ManageTracks and WaterCollision also appear in accepted form, so a check that refused every
    // such zone would fail too.
    const Case cases[] = {
        {"ManageTracks", Layers(8), true,
         "/Zone: ManageTracks has 8 children, but a laying routine shows only the first 7 (C7 would never "
         "appear)"},
        {"ManageTracks", Layers(7), true, ""},
        {"WaterCollision", Layers(2), true,
         "/Zone: WaterCollision's child 1 (C1) has no second material (a second Shape) to wet"},
        {"WaterCollision", Layers(1), true, "/Zone: WaterCollision has no child 1 (the surface it wets)"},
        {"WaterCollision", wet, true, ""},
        {"IncreaseSand", Layers(1), false,
         "/Zone: IncreaseSand reports to a SandFillerScript, and the scene has none outside the missions"},
        {"IncreaseCement", Layers(1), false, "/Zone: IncreaseCement reports to a ConcreateMachineController"},
        {"DescreaseSand", Layers(2), false, "/Zone: DescreaseSand reports to a RoadRollerScript"},
        {"WaterCollision", wet, false, "/Zone: WaterCollision reports to a WaterFiller"},
        {"ManageTracks", Layers(1), false, "/Zone: ManageTracks reports to a SlabeManger"},
        {"DescreaseSand", Layers(1), true, "/Zone: DescreaseSand needs two children"},
        {"IncreaseSand", "", true, "/Zone: the zone has no child 0 (the layer it raises)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.problem);
        const std::string problem = testing::SceneCheckProblem(Site(c.zone, c.children, "Dest", c.counters));
        // Accepted scenes need their own branch: searching for an empty string succeeds in any
        // text, so the search below would pass even if the scene were refused.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST(TrackZones, AZoneWhoseCounterIsMissingCountsNothingAndBreaksNothing) {
    // Content loaded without the check (a test fixture): the zone still shapes its layer.
    testing::Sim sim;
    Load(sim, Site("IncreaseSand", Layers(1), "Dest", false));
    MoveLoad(sim, 0);
    sim.seconds(0.5);
    EXPECT_EQ(Bar(sim), 0.0f);
    EXPECT_GE(Height(sim, "/Zone/C0"), 0.23f);
}

// ---- emitters ------------------------------------------------------------------------------------

const std::map<std::string, std::string> kPiece = {{"lump", R"({"object": {"name": "Lump", "tag": "Dest",
    "components": [{"type": "RigidBody", "mass": 5}, {"type": "Collider", "shape": "sphere", "radius": 0.2},
                   {"type": "MaterialPiece", "lifetime": 3}]}})"}};

// `emitter` holds the remaining fields of the MaterialEmitter. The fixed part already ends in a
// comma, so it must not be empty or begin or end with one.
std::string EmitterSite(const std::string& emitter) {
    return R"({"objects": [
      {"name": "Ground", "components": [{"type": "Collider", "shape": "plane"}]},
      {"name": "Lever", "components": [{"type": "Slider", "min_value": -1, "max_value": 1}]},
      {"name": "Machine", "position": [0, 2, 0], "children": [{"name": "Spout"}, {"name": "Bed"}],
       "components": [{"type": "MaterialEmitter", "piece": "@lump", "spout": "/Machine/Spout", )" +
           emitter + R"(}]}]})";
}

// Counts by tag, which works because the pieces from the "lump" template are the only objects
// tagged "Dest" in these scenes.
int Pieces(testing::Sim& sim) {
    return static_cast<int>(sim.world().find_all_with_tag("Dest").size());
}

// The cap of 100 is far above what the test can reach, so only the rate and the lifetime limit the
// pieces.
TEST(MaterialEmitters, EmitAtTheirRateWhileWorkedAndRetireTheirPieces) {
    testing::Sim sim;
    Load(sim, EmitterSite(R"("control": "/Lever", "threshold": 0.5, "rate": 2, "max_alive": 100)"), kPiece);
    auto& emitter = *sim.object("/Machine").get_component<game::MaterialEmitter>();
    auto& lever = *sim.object("/Lever").get_component<engine::ui::Slider>();
    lever.set_value(0.4f);
    sim.seconds(2);
    EXPECT_EQ(emitter.Emitted(), 0) << "not past the threshold";
    lever.set_value(1.0f);
    sim.seconds(10);
    EXPECT_NEAR(emitter.Emitted(), 20, 1) << "2 pieces per game second";
    // At 2 per second and a life of 3 s about 6 pieces exist at once; the seventh allows for one
    // at the edge.
    EXPECT_LE(Pieces(sim), 7) << "pieces retire 3 s after they leave the spout";
    lever.set_value(0.0f);
    // Longer than the 3 s lifetime, so even a piece emitted just before the lever went back has
    // retired.
    sim.seconds(4);
    EXPECT_EQ(Pieces(sim), 0);
}

TEST(MaterialEmitters, ATippedPartWorksTheEmitterAndTheCapHoldsPiecesBack) {
    testing::Sim sim;
    Load(sim, EmitterSite(R"("part": "/Machine/Bed", "min_angle": 20, "rate": 10, "max_alive": 5)"), kPiece);
    auto& emitter = *sim.object("/Machine").get_component<game::MaterialEmitter>();
    // The tilt is negative, so its size is what must pass min_angle: 15 is under 20 and emits
    // nothing, while the 25 below is over it.
    sim.object("/Machine/Bed").transform().set_local_euler_angles({-15, 0, 0});
    sim.seconds(1);
    EXPECT_EQ(emitter.Emitted(), 0);
    sim.object("/Machine/Bed").transform().set_local_euler_angles({-25, 0, 0});
    sim.seconds(1);
    // One second at a rate of 10 would give about 10 pieces. The cap stops it at 5, and none of
    // them can retire to make room, as they live for 3 s.
    EXPECT_EQ(emitter.Emitted(), 5) << "no more than five out at once";
    EXPECT_EQ(Pieces(sim), 5);
}

// The water truck and the concrete machine bring their own panels; holding the panel's slider works the
// machine's emitter, and letting go stops it.
TEST(MaterialEmitters, TheTrackMachinesShowTheirPanelsAndTheirSliderWorksThem) {
    struct Case {
        int level;
        const char* panel;
        const char* slider;
    };
    const Case cases[] = {
        {4, "/Canvas/Controls/WaterControls", "/Canvas/Controls/WaterControls/Spray"},
        {5, "/Canvas/Controls/ConcreteControls", "/Canvas/Controls/ConcreteControls/Chute"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        testing::MissionSim sim;
        sim.start_mission(2, c.level);
        sim.frames(2);
        EXPECT_TRUE(sim.shown(c.panel));
        auto* emitter = sim.world().find_object_of_type<game::MaterialEmitter>();
        ASSERT_NE(emitter, nullptr);
        // The slider hasn't been touched yet, so this second shows that the machine doesn't emit
        // by itself.
        sim.seconds(1);
        EXPECT_EQ(emitter->Emitted(), 0);
        auto& slider = *sim.object(c.slider).get_component<engine::ui::Slider>();
        slider.set_value(1.0f);
        sim.seconds(5);
        // The expected number comes from the emitter's own rate, so the check holds for both
        // machines even if their rates differ.
        EXPECT_NEAR(emitter->Emitted(), 5 * emitter->rate, 1.0f);
        slider.set_value(0.0f);
        // Read before any more time runs, so a single piece emitted after the slider returns to 0
        // would break the equality below.
        const int emitted = emitter->Emitted();
        sim.seconds(2);
        EXPECT_EQ(emitter->Emitted(), emitted);
    }
}

}  // namespace
}  // namespace trackbed
