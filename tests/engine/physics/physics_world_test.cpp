// The physics world's step and its events: enter / stay / exit across frames and time scales,
// colliders switched off, destroyed or re-tagged while overlapping, delivery to a body's object,
// collision enter, ray queries and determinism.
#include "engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include "tests/support/harness.hpp"
#include "tests/support/physics_harness.hpp"

namespace {

namespace tt = trackbed::testing;
using namespace trackbed::engine;
using physics::Collider;
using physics::RigidBody;
using tt::PhysicsRecorder;

// A trigger zone at the origin and a kinematic crate parked outside it, both recording; the crate is
// moved in and out by code so that each test knows the step it overlaps in.
struct ZoneScene {
    tt::Sim sim;
    GameObject* zone = nullptr;
    GameObject* crate = nullptr;

    ZoneScene() {
        PhysicsRecorder::clear();
        World& w = sim.world();
        tt::make_ground(w);
        zone = tt::make_zone(w, "Zone", Vec3(0, 1, 0), Vec3(4, 2, 4), "park");
        zone->add_component<PhysicsRecorder>();
        crate = tt::make_box_body(w, "Crate", Vec3(20, 1, 0), 1.0f, true);
        crate->add_component<PhysicsRecorder>();
        crate->set_tag("crate1");
        sim.frames(3);
    }
    physics::PhysicsWorld& physics() { return physics::physics(sim.world()); }
    void move_in() { crate->transform().set_position(Vec3(0, 1, 0)); }
    void move_out() { crate->transform().set_position(Vec3(20, 1, 0)); }
    // Runs frames until `n` more fixed steps have run.
    void steps(int n) {
        const auto end = physics().step_count() + n;
        while (physics().step_count() < end) sim.frames(1);
    }
};

TEST(TriggerEvents, EnterThenOneStayPerFixedStepThenExitOnBothSides) {
    ZoneScene s;
    s.move_in();
    s.steps(1);
    EXPECT_EQ(PhysicsRecorder::texts(), (std::vector<std::string>{"Zone:enter:Crate", "Crate:enter:Zone",
                                                                  "Zone:stay:Crate", "Crate:stay:Zone"}));
    const auto first = s.physics().step_count();
    s.sim.seconds(1.0);
    const int steps = static_cast<int>(s.physics().step_count() - first) + 1;
    EXPECT_EQ(PhysicsRecorder::count("Zone:stay:Crate"), steps);
    EXPECT_EQ(PhysicsRecorder::count("Crate:stay:Zone"), steps);
    EXPECT_EQ(PhysicsRecorder::count("Zone:enter:Crate"), 1);
    // Exactly one stay per step: no step has two, none is skipped.
    std::map<std::int64_t, int> per_step;
    for (const auto& e : PhysicsRecorder::log())
        if (e.text == "Zone:stay:Crate") ++per_step[e.step];
    for (auto step = first; step < first + steps; ++step) EXPECT_EQ(per_step[step], 1) << "step " << step;

    PhysicsRecorder::clear();
    s.move_out();
    s.steps(1);
    EXPECT_EQ(PhysicsRecorder::texts(), (std::vector<std::string>{"Zone:exit:Crate", "Crate:exit:Zone"}));
    s.sim.seconds(0.5);
    EXPECT_EQ(PhysicsRecorder::log().size(), 2u);
}

TEST(TriggerEvents, StaysFollowTheFixedStepsAtEveryTimeScale) {
    struct Case {
        float time_scale;
        int frames;
    };
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 60}, Case{2.0f, 60}, Case{0.0f, 60}}) {
        SCOPED_TRACE(c.time_scale);
        ZoneScene s;
        s.move_in();
        s.steps(1);
        PhysicsRecorder::clear();
        s.sim.world().time().time_scale = c.time_scale;
        const auto before = s.physics().step_count();
        s.sim.frames(c.frames);
        const int steps = static_cast<int>(s.physics().step_count() - before);
        // 60 frames of 1/60 s at scale k are k seconds of game time: 50 k steps of 0.02 s.
        EXPECT_NEAR(steps, 50 * c.time_scale, 1.0);
        EXPECT_EQ(PhysicsRecorder::count("Zone:stay:Crate"), steps);
        EXPECT_EQ(PhysicsRecorder::count("Zone:enter:Crate") + PhysicsRecorder::count("Zone:exit:Crate"), 0);
        if (c.time_scale == 0.0f) {
            // Paused: moving the crate out reports nothing until time runs again.
            s.move_out();
            s.sim.frames(30);
            EXPECT_TRUE(PhysicsRecorder::log().empty());
            s.sim.world().time().time_scale = 1.0f;
            s.steps(1);
            EXPECT_EQ(PhysicsRecorder::count("Zone:exit:Crate"), 1);
        }
    }
}

TEST(TriggerEvents, SwitchingOffOneSideEndsThePairWithOneExit) {
    struct Case {
        const char* name;
        void (*off)(ZoneScene&);
        void (*on)(ZoneScene&);
        std::vector<std::string> exits;  // who is told
    };
    const Case cases[] = {
        {"crate's collider disabled",
         [](ZoneScene& s) { s.crate->get_component<Collider>()->set_enabled(false); },
         [](ZoneScene& s) { s.crate->get_component<Collider>()->set_enabled(true); },
         {"Zone:exit:Crate", "Crate:exit:Zone"}},
        {"crate deactivated",
         [](ZoneScene& s) { s.crate->set_active(false); },
         [](ZoneScene& s) { s.crate->set_active(true); },
         {"Zone:exit:Crate"}},
        {"zone deactivated",
         [](ZoneScene& s) { s.zone->set_active(false); },
         [](ZoneScene& s) { s.zone->set_active(true); },
         {"Crate:exit:Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.move_in();
        s.steps(3);
        PhysicsRecorder::clear();
        c.off(s);
        s.steps(1);
        EXPECT_EQ(PhysicsRecorder::texts(), c.exits);
        s.sim.seconds(0.5);
        EXPECT_EQ(PhysicsRecorder::texts(), c.exits) << "no stay and no second exit while off";
        PhysicsRecorder::clear();
        c.on(s);
        s.steps(1);
        EXPECT_EQ(PhysicsRecorder::count("Zone:enter:Crate"), 1) << "switched on again inside: a new enter";
    }
}

// Destroys the other collider's object at once from inside an event (the harshest case: the object
// is freed while the step's events are still being delivered).
class DestroyOtherOnEnter : public Component {
  public:
    void on_trigger_enter(Collider& other) override { world().destroy_immediate(&other.game_object()); }
};

// Switches its own object off from inside an event.
class SwitchOffOnStay : public Component {
  public:
    void on_trigger_stay(Collider&) override { game_object().set_active(false); }
};

TEST(TriggerEvents, DestroyedColliderEndsItsPairsWithOneExitToEachLiveSide) {
    struct Case {
        const char* name;
        void (*act)(ZoneScene&);
        std::vector<std::string> exits;
    };
    const Case cases[] = {
        // The crate's object stays active, so it hears that it left too.
        {"crate's collider destroyed",
         [](ZoneScene& s) { s.sim.world().destroy(s.crate->get_component<Collider>()); },
         {"Zone:exit:Crate", "Crate:exit:Zone"}},
        {"zone's collider destroyed",
         [](ZoneScene& s) { s.sim.world().destroy(s.zone->get_component<Collider>()); },
         {"Zone:exit:Crate", "Crate:exit:Zone"}},
        {"crate switched off, then destroyed in the same frame",
         [](ZoneScene& s) {
             s.crate->set_active(false);
             s.sim.world().destroy(s.crate);
         },
         {"Zone:exit:Crate"}},
        {"both objects destroyed in one frame",
         [](ZoneScene& s) {
             s.sim.world().destroy(s.crate);
             s.sim.world().destroy(s.zone);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.move_in();
        s.steps(2);
        PhysicsRecorder::clear();
        c.act(s);
        s.sim.frames(1);
        s.sim.seconds(0.5);
        EXPECT_EQ(PhysicsRecorder::texts(), c.exits);
    }
}

TEST(TriggerEvents, DestroyedObjectGetsNothingAndTheSurvivorOneExit) {
    ZoneScene s;
    s.move_in();
    s.steps(2);
    PhysicsRecorder::clear();
    s.sim.world().destroy(s.crate);  // takes effect at the end of the frame
    s.sim.frames(1);
    EXPECT_EQ(PhysicsRecorder::texts(), (std::vector<std::string>{"Zone:exit:Crate"}));
    s.sim.seconds(0.5);
    EXPECT_EQ(PhysicsRecorder::texts(), (std::vector<std::string>{"Zone:exit:Crate"}));
}

TEST(TriggerEvents, ReceiversMayDestroyOrSwitchOffObjectsDuringDelivery) {
    {
        SCOPED_TRACE("destroyed inside enter");
        ZoneScene s;
        // The zone's recorder hears each enter, then the component after it frees the crate.
        s.zone->add_component<DestroyOtherOnEnter>();
        GameObject* second = tt::make_box_body(s.sim.world(), "Second", Vec3(30, 1, 0), 1.0f, true);
        second->add_component<PhysicsRecorder>();
        s.move_in();
        second->transform().set_position(Vec3(1, 1, 0));
        s.steps(1);
        // Both crates entered in one step; neither heard anything once it was gone, and the zone got
        // one exit for each (delivered as they were removed).
        EXPECT_EQ(s.sim.find("/Crate"), nullptr);
        EXPECT_EQ(s.sim.find("/Second"), nullptr);
        EXPECT_EQ(PhysicsRecorder::count("Crate:enter:Zone"), 0);
        EXPECT_EQ(PhysicsRecorder::count("Second:enter:Zone"), 0);
        EXPECT_EQ(PhysicsRecorder::count("Zone:stay:Crate"), 0);
        s.sim.seconds(0.3);
        EXPECT_EQ(PhysicsRecorder::count("Zone:exit:Crate"), 1);
        EXPECT_EQ(PhysicsRecorder::count("Zone:exit:Second"), 1);
    }
    {
        SCOPED_TRACE("switched off inside stay");
        ZoneScene s;
        s.crate->add_component<SwitchOffOnStay>();
        s.move_in();
        s.steps(1);
        // The crate's recorder comes before the switch; the zone's stay came first of all.
        EXPECT_EQ(PhysicsRecorder::texts(), (std::vector<std::string>{"Zone:enter:Crate", "Crate:enter:Zone",
                                                                      "Zone:stay:Crate", "Crate:stay:Zone"}));
        EXPECT_FALSE(s.crate->active_self());
        PhysicsRecorder::clear();
        s.steps(5);
        EXPECT_EQ(PhysicsRecorder::texts(), (std::vector<std::string>{"Zone:exit:Crate"}));
    }
}

// Clears the tag of what stays in its zone, as a delivery spot does once it has counted a body.
class Untagger : public Component {
  public:
    void on_trigger_stay(Collider& other) override { other.game_object().set_tag("Untagged"); }
};

TEST(TriggerEvents, TagIsReadWhenTheEventIsDelivered) {
    ZoneScene s;
    s.zone->get_component<PhysicsRecorder>()->record_tags = true;
    s.move_in();
    s.steps(1);
    EXPECT_EQ(PhysicsRecorder::texts("Zone:"),
              (std::vector<std::string>{"Zone:enter:Crate:crate1", "Zone:stay:Crate:crate1"}));
    PhysicsRecorder::clear();
    // Re-tagged by a component ahead of the recorder: the recorder already sees the new tag.
    s.zone->add_component<Untagger>();
    s.crate->set_tag("crate2");
    s.steps(2);
    EXPECT_EQ(PhysicsRecorder::texts("Zone:"),
              (std::vector<std::string>{"Zone:stay:Crate:crate2", "Zone:stay:Crate:Untagged"}));
    PhysicsRecorder::clear();
    s.move_out();
    s.steps(1);
    EXPECT_EQ(PhysicsRecorder::texts("Zone:"), (std::vector<std::string>{"Zone:exit:Crate:Untagged"}));
}

TEST(TriggerEvents, TwoBodiesEnteringInOneStepBothGetTheirEventsInOrder) {
    ZoneScene s;
    GameObject* second = tt::make_box_body(s.sim.world(), "Second", Vec3(30, 1, 0), 1.0f, true);
    second->add_component<PhysicsRecorder>();
    s.steps(1);
    PhysicsRecorder::clear();
    s.move_in();
    second->transform().set_position(Vec3(1, 1, 1));
    s.steps(1);
    EXPECT_EQ(PhysicsRecorder::texts("enter"),
              (std::vector<std::string>{"Zone:enter:Crate", "Crate:enter:Zone", "Zone:enter:Second",
                                        "Second:enter:Zone"}));
    EXPECT_EQ(PhysicsRecorder::count("Zone:stay:Second"), 1);
}

TEST(TriggerEvents, ChildCollidersReportToTheirOwnObjectAndToTheBodysObject) {
    tt::Sim sim;
    PhysicsRecorder::clear();
    World& w = sim.world();
    tt::make_ground(w);
    GameObject* zone = tt::make_zone(w, "Zone", Vec3(0, 1, 0), Vec3(4, 2, 4), "park");
    zone->add_component<PhysicsRecorder>();
    GameObject* truck = w.create_object("Truck");
    truck->transform().set_position(Vec3(20, 1, 0));
    truck->add_component<PhysicsRecorder>();
    auto* rb = truck->add_component<RigidBody>();
    rb->is_kinematic = true;
    GameObject* cab = w.create_object("Cab", truck);
    tt::add_box(cab, Vec3(1));
    cab->add_component<PhysicsRecorder>();
    sim.frames(3);
    PhysicsRecorder::clear();
    truck->transform().set_position(Vec3(0, 1, 0));
    sim.frames(2);
    EXPECT_EQ(PhysicsRecorder::count("Zone:enter:Cab"), 1);
    EXPECT_EQ(PhysicsRecorder::count("Cab:enter:Zone"), 1);
    EXPECT_EQ(PhysicsRecorder::count("Truck:enter:Zone"), 1) << "the body's object hears its child's enter";
    EXPECT_GE(PhysicsRecorder::count("Truck:stay:Zone"), 1);
}

// Static colliders keep their pose from step to step while nothing along their chain of parents
// changes; each of these changes must still move the zone.
TEST(TriggerEvents, AStaticZoneMovedByCodeReportsWhereItNowIs) {
    struct Case {
        const char* name;
        void (*move)(GameObject& zone, GameObject& holder);
    };
    // The crate stands at (20, 1, 0); each change brings the zone from (15, 1, 5) onto it.
    const Case cases[] = {
        {"zone moved", [](GameObject& z, GameObject&) { z.transform().set_local_position(Vec3(5, 0, 0)); }},
        {"its parent moved", [](GameObject&, GameObject& h) { h.transform().set_position(Vec3(20, 1, -5)); }},
        {"its parent turned",
         [](GameObject&, GameObject& h) { h.transform().set_euler_angles(Vec3(0, 90, 0)); }},
        {"its centre moved",
         [](GameObject& z, GameObject&) { z.get_component<Collider>()->center = Vec3(5, 0, -5); }},
        {"its parent scaled",
         [](GameObject&, GameObject& h) { h.transform().set_local_scale(Vec3(6, 1, 0.05f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        GameObject* holder = s.sim.world().create_object("Holder");
        holder->transform().set_position(Vec3(15, 1, 0));
        GameObject* inner = s.sim.world().create_object("Inner", holder);
        inner->transform().set_local_position(Vec3(0, 0, 5));
        tt::add_box(inner, Vec3(2, 2, 2), true);
        inner->add_component<PhysicsRecorder>();
        s.crate->transform().set_position(Vec3(20, 1, 0));
        s.steps(3);
        ASSERT_EQ(PhysicsRecorder::count("Inner:enter:Crate"), 0);
        c.move(*inner, *holder);
        s.steps(1);
        EXPECT_EQ(PhysicsRecorder::count("Inner:enter:Crate"), 1);
        EXPECT_EQ(PhysicsRecorder::count("Inner:stay:Crate"), 1);
    }
}

TEST(TriggerEvents, BodyAsleepInsideAZoneKeepsStaying) {
    ZoneScene s;
    GameObject* box = tt::make_box_body(s.sim.world(), "Box", Vec3(-1, 0.5f, -1), 1.0f);
    box->add_component<PhysicsRecorder>();
    s.sim.seconds(4.0);
    auto* rb = box->get_component<RigidBody>();
    ASSERT_TRUE(rb->is_sleeping()) << "a box resting on the ground for seconds sleeps";
    PhysicsRecorder::clear();
    s.steps(10);
    EXPECT_EQ(PhysicsRecorder::count("Zone:stay:Box"), 10);
    EXPECT_EQ(PhysicsRecorder::count("Zone:exit:Box"), 0);
}

TEST(TriggerEvents, StaticGeometryAndTriggersWithoutBodiesReportNothing) {
    tt::Sim sim;
    PhysicsRecorder::clear();
    World& w = sim.world();
    tt::make_ground(w)->add_component<PhysicsRecorder>();
    tt::make_zone(w, "Zone", Vec3(0, 0, 0), Vec3(4, 2, 4))->add_component<PhysicsRecorder>();
    tt::make_zone(w, "Other", Vec3(1, 0, 0), Vec3(4, 2, 4))->add_component<PhysicsRecorder>();
    sim.seconds(0.5);
    EXPECT_TRUE(PhysicsRecorder::log().empty());
}

TEST(CollisionEvents, FallingBoxHitsTheGroundOnce) {
    tt::Sim sim;
    PhysicsRecorder::clear();
    World& w = sim.world();
    tt::make_ground(w)->add_component<PhysicsRecorder>();
    GameObject* box = tt::make_box_body(w, "Box", Vec3(0, 3.5f, 0), 2.0f);
    auto* rec = box->add_component<PhysicsRecorder>();
    sim.seconds(3.0);
    EXPECT_EQ(PhysicsRecorder::texts(), (std::vector<std::string>{"Ground:hit:Box", "Box:hit:Ground"}));
    // Fell 3 m: about sqrt(2 g h) = 7.7 m/s; the ground (at rest) moves up relative to the box.
    const physics::Collision& c = rec->last_collision;
    EXPECT_NEAR(c.relative_velocity.y, 7.7f, 0.4f);
    EXPECT_NEAR(c.point.y, 0.0f, 0.1f);
    EXPECT_NEAR(c.normal.y, 1.0f, 0.01f);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.game_object->name(), "Ground");
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
}

// Touching pairs are told from the last step's: among many pairs at rest, only those that start to
// touch again report, each time they do (two side by side: their pairs lie together between the others).
TEST(CollisionEvents, AmongPairsAtRestOnlyThoseThatTouchAgainReport) {
    tt::Sim sim;
    PhysicsRecorder::clear();
    World& w = sim.world();
    tt::make_ground(w)->add_component<PhysicsRecorder>();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(tt::make_box_body(w, "Box" + std::to_string(i), Vec3(-4.0f + 2.0f * i, 0.5f, 0)));
    sim.seconds(2.0);
    ASSERT_EQ(PhysicsRecorder::count("Ground:hit:Box0"), 1);
    ASSERT_EQ(PhysicsRecorder::count("Ground:hit:Box4"), 1);
    PhysicsRecorder::clear();
    for (int drop = 1; drop <= 2; ++drop) {
        SCOPED_TRACE(drop);
        for (GameObject* b : {boxes[1], boxes[2]}) {
            b->transform().set_position(Vec3(b->transform().position().x, 3, 0));
            b->get_component<RigidBody>()->set_velocity(Vec3(0));
        }
        sim.seconds(2.0);
        EXPECT_EQ(PhysicsRecorder::count("Ground:hit:Box1"), drop);
        EXPECT_EQ(PhysicsRecorder::count("Ground:hit:Box2"), drop);
        EXPECT_EQ(PhysicsRecorder::texts().size(), static_cast<std::size_t>(2 * drop)) << "nothing else";
        EXPECT_NEAR(boxes[2]->transform().position().y, 0.5f, 0.05f);
    }
}

TEST(CollisionEvents, TwoBodiesReportEachOtherAndTriggersNeverCollide) {
    tt::Sim sim;
    PhysicsRecorder::clear();
    World& w = sim.world();
    tt::make_ground(w);
    GameObject* a = tt::make_box_body(w, "A", Vec3(-3, 0.5f, 0), 1.0f);
    GameObject* b = tt::make_box_body(w, "B", Vec3(3, 0.5f, 0), 1.0f);
    a->add_component<PhysicsRecorder>();
    b->add_component<PhysicsRecorder>();
    GameObject* zone = tt::make_zone(w, "Zone", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    sim.frames(2);
    PhysicsRecorder::clear();
    a->get_component<RigidBody>()->set_velocity(Vec3(7, 0, 0));
    b->get_component<RigidBody>()->set_velocity(Vec3(-7, 0, 0));
    sim.seconds(2.0);
    EXPECT_EQ(PhysicsRecorder::count("A:hit:B"), 1);
    EXPECT_EQ(PhysicsRecorder::count("B:hit:A"), 1);
    EXPECT_EQ(PhysicsRecorder::count("A:enter:Zone"), 1) << "the zone is reported, never pushed against";
    EXPECT_LT(a->transform().position().x, b->transform().position().x);
    (void)zone;
}

TEST(PhysicsQueries, RaycastFindsTheClosestSolidColliderOnTheMaskedLayers) {
    tt::Sim sim;
    World& w = sim.world();
    tt::make_ground(w);
    tt::make_zone(w, "Zone", Vec3(0, 2, 0), Vec3(2, 2, 2));
    GameObject* crate = tt::make_box_body(w, "Crate", Vec3(0, 5, 0), 1.0f, true);
    crate->set_layer(8);
    sim.frames(1);
    auto& p = physics::physics(w);

    auto hit = p.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object, crate);
    EXPECT_EQ(hit->rigidbody, crate->get_component<RigidBody>());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

    hit = p.raycast(Vec3(0, 10, 0), Vec3(0, -3, 0), 100.0f, ~(1 << 8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object->name(), "Ground")
        << "the crate's layer is masked out and the zone is a trigger";
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);

    hit = p.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 100.0f, ~(1 << 8), true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object->name(), "Zone");

    EXPECT_FALSE(p.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 4.0f));
    EXPECT_FALSE(p.raycast(Vec3(0, 10, 0), Vec3(0, 0, 0), 100.0f));
    EXPECT_FALSE(physics::raycast(Vec3(0, 10, 0), Vec3(0, 1, 0), 100.0f));
}

// Bullet's own ray test against a box drifts with the box's size (0.3 m on a 2000 m box); box hits
// are exact now, whatever the size, tilt or whether the box is static or part of a body.
TEST(PhysicsQueries, RayHitsOnBoxesAreExactWhateverTheirSize) {
    struct Case {
        float extent;
        float slope;
        bool body;
    };
    for (const Case c : {Case{20, 0, false}, Case{200, 0, false}, Case{2000, 0, false}, Case{2000, 10, false},
                         Case{1000, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.extent << " m, " << c.slope << " degrees, body " << c.body);
        tt::Sim sim;
        World& w = sim.world();
        GameObject* ground = tt::make_ground(w, 0, c.slope, c.extent);
        if (c.body) ground->add_component<RigidBody>()->is_kinematic = true;
        sim.frames(1);
        auto& p = physics::physics(w);
        const Vec3 up = ground->transform().up();
        float worst = 0, worst_normal = 0;
        for (int i = 0; i < 40; ++i) {
            // Points above the top face (which passes through the origin), rays straight down.
            const Vec3 on_face = ground->transform().rotation() * Vec3(0.37f * i - 7, 0, 0.21f * i - 4);
            const float height = 0.3f + 0.05f * i;
            const Vec3 origin = on_face + Vec3(0, height / std::cos(glm::radians(c.slope)), 0);
            auto hit = p.raycast(origin, Vec3(0, -1, 0), 5.0f);
            ASSERT_TRUE(hit) << i;
            EXPECT_EQ(hit->game_object, ground);
            worst = std::max(worst, glm::length(hit->point - on_face));
            worst_normal = std::max(worst_normal, glm::length(hit->normal - up));
        }
        EXPECT_LT(worst, 1e-3f);
        EXPECT_LT(worst_normal, 1e-4f);
    }
}

// Runs a small scene with stacked boxes and a trigger for 3 seconds and returns what a player sees.
std::pair<std::vector<std::string>, std::vector<Vec3>> run_scene() {
    tt::Sim sim;
    PhysicsRecorder::clear();
    World& w = sim.world();
    tt::make_ground(w);
    tt::make_zone(w, "Zone", Vec3(0, 0.5f, 0), Vec3(3, 1, 3))->add_component<PhysicsRecorder>();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 8; ++i) {
        std::string name = "B";  // (not "B" + to_string: GCC 12 warns falsely about an overlapping copy)
        name += std::to_string(i);
        GameObject* b = tt::make_box_body(w, name, Vec3(0.3f * i, 1.0f + 1.1f * i, 0.1f * i));
        b->transform().set_euler_angles(Vec3(10.0f * i, 5.0f * i, 0));
        b->add_component<PhysicsRecorder>();
        boxes.push_back(b);
    }
    sim.seconds(3.0);
    std::vector<std::string> events;
    for (const auto& e : PhysicsRecorder::log()) events.push_back(std::to_string(e.step) + " " + e.text);
    std::vector<Vec3> poses;
    for (GameObject* b : boxes) poses.push_back(b->transform().position());
    return {events, poses};
}

TEST(PhysicsWorldStep, SameSceneSameInputsSameResults) {
    const auto first = run_scene();
    const auto second = run_scene();
    EXPECT_FALSE(first.first.empty());
    EXPECT_EQ(first.first, second.first);
    ASSERT_EQ(first.second.size(), second.second.size());
    for (std::size_t i = 0; i < first.second.size(); ++i)
        EXPECT_EQ(first.second[i], second.second[i]) << "box " << i;
}

TEST(PhysicsWorldStep, OneStepOfTheFixedTimeMovesAFreeBodyByExactlyOneStep) {
    tt::Sim sim;
    World& w = sim.world();
    GameObject* box = tt::make_box_body(w, "Box", Vec3(0, 100, 0));
    auto& p = physics::physics(w);
    const auto before = p.step_count();
    sim.frames(6);  // 0.1 s: five steps of 0.02
    EXPECT_EQ(p.step_count() - before, 5);
    // Bullet integrates velocity first: after n steps v = n g dt and y drops by g dt^2 n(n+1)/2.
    EXPECT_NEAR(box->get_component<RigidBody>()->velocity().y, -9.81f * 0.1f, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 100.0f - 9.81f * 0.02f * 0.02f * 15.0f, 1e-4f);
}

}  // namespace

namespace {

// The physics skips colliders it found switched off until some object's activity flips; one moved
// while off, and switched on after many steps, must join the world where it is then.
TEST(TriggerEvents, AZoneMovedWhileOffJoinsWhereItIsWhenSwitchedOn) {
    ZoneScene s;
    s.zone->set_active(false);
    s.steps(30);
    s.zone->transform().set_position(Vec3(20, 1, 0));  // onto the parked crate
    s.steps(30);
    EXPECT_EQ(PhysicsRecorder::count("Zone:enter:Crate"), 0) << "a zone that is off sees nothing";
    s.zone->set_active(true);
    s.steps(1);
    EXPECT_EQ(PhysicsRecorder::count("Zone:enter:Crate"), 1) << "it joined at its new place";
    EXPECT_EQ(PhysicsRecorder::count("Crate:enter:Zone"), 1);
}

}  // namespace

namespace {

// A kinematic block moved into a small box by code, half a metre a frame, as a digger's bucket turning
// into a loose stone: the solver throws the box off. With a top speed it never leaves a step faster.
float FastestEscape(float max_speed) {
    tt::Sim sim;
    World& w = sim.world();
    tt::make_ground(w);
    GameObject* block = tt::make_box_body(w, "Block", Vec3(0, 0.5f, 0), 1.0f, true);
    GameObject* stone = tt::make_box_body(w, "Stone", Vec3(1.2f, 0.5f, 0), 1.0f);
    auto* rb = stone->get_component<RigidBody>();
    rb->max_speed = max_speed;
    sim.frames(2);
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        if (i < 8) block->transform().set_position(Vec3(0.5f * static_cast<float>(i + 1), 0.5f, 0));
        sim.frames(1);
        fastest = std::max(fastest, rb->speed());
    }
    return fastest;
}

TEST(TopSpeed, ABodyPushedOutOfAPartNeverLeavesAStepFasterThanItsTopSpeed) {
    EXPECT_GT(FastestEscape(0), 8.0f) << "the fixture must fling the body when nothing limits it";
    EXPECT_LE(FastestEscape(8), 8.0f + 1e-3f);
}

// A stone riding a platform that runs faster than the stone's top speed (a load on a truck at 40 km/h)
// keeps the platform's speed and its place on it; thrown up off the platform it is held to its top
// speed relative to the platform, and falling free it is held to it as it is.
TEST(TopSpeed, IsRelativeToWhatTheBodyTouches) {
    tt::Sim sim;
    World& w = sim.world();
    GameObject* platform = tt::make_box_body(w, "Platform", Vec3(0, 0.5f, 0), 10000.0f);
    platform->transform().set_local_scale(Vec3(20, 1, 4));
    auto* deck = platform->get_component<RigidBody>();
    deck->use_gravity = false;
    GameObject* stone = tt::make_box_body(w, "Stone", Vec3(0, 1.5f, 0), 30.0f);
    auto* rb = stone->get_component<RigidBody>();
    rb->max_speed = 8.0f;
    sim.frames(30);  // at rest on the platform
    // Up to 12 m/s at 2 m/s^2 (friction alone carries the stone at that), then 1 s at 12.
    float slid = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        deck->set_velocity(Vec3(std::min(12.0f, 2.0f * static_cast<float>(i) / 60.0f), 0, 0));
        sim.frames(1);
        const Vec3 on_deck = stone->transform().position() - platform->transform().position();
        slid = std::max(slid, std::abs(on_deck.x));
    }
    EXPECT_NEAR(rb->velocity().x, 12.0f, 0.5f) << "the stone was held back on the running platform";
    EXPECT_LT(slid, 0.2f);

    // Flung up off the running platform (two frames hold at least one physics step).
    const Vec3 run(12, 0, 0);
    rb->set_velocity(run + Vec3(0, 30, 0));
    deck->set_velocity(run);
    sim.frames(2);
    EXPECT_LE(glm::length(rb->velocity() - deck->velocity()), 8.0f + 1e-3f);
    for (int i = 0; i < 3; ++i) {
        deck->set_velocity(run);
        sim.frames(2);
    }
    ASSERT_GT(stone->transform().position().y, 1.6f) << "the stone has left the platform";
    EXPECT_LE(rb->speed(), 8.0f + 1e-3f) << "in the air the limit holds as it is";
}

}  // namespace

namespace {

// The physics keeps the broadphase bounds of static geometry from step to step and refreshes them only
// when sync places or moves it. A shelf put down or moved while the game runs must be where rays and
// falling boxes find it at once.
TEST(StaticGeometry, AShelfPlacedOrMovedWhileRunningIsWhereRaysAndFallingBoxesFindIt) {
    struct Case {
        const char* name;
        bool starts_off;
        void (*change)(GameObject& shelf);
    };
    // The shelf starts 30 m away (or switched off); each change brings its top to y = 2 under x = 0.
    const Case cases[] = {
        {"moved", false, [](GameObject& s) { s.transform().set_position(Vec3(0, 1.5f, 0)); }},
        {"switched on where it stands", true,
         [](GameObject& s) {
             s.transform().set_position(Vec3(0, 1.5f, 0));
             s.set_active(true);
         }},
        {"made", false,
         [](GameObject& s) {
             GameObject* shelf = s.world().create_object("NewShelf");
             shelf->transform().set_position(Vec3(0, 1.5f, 0));
             tt::add_box(shelf, Vec3(4, 1, 4));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        World& w = sim.world();
        tt::make_ground(w);
        GameObject* shelf = w.create_object("Shelf");
        shelf->transform().set_position(Vec3(30, 1.5f, 0));
        tt::add_box(shelf, Vec3(4, 1, 4));
        if (c.starts_off) shelf->set_active(false);
        sim.frames(30);
        c.change(*shelf);
        const auto hit = physics::raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 2.0f, 1e-4f) << "the ray stops on the shelf, not the ground";
        GameObject* box = tt::make_box_body(w, "Box", Vec3(0, 4, 0));
        sim.seconds(2.0);
        EXPECT_NEAR(box->transform().position().y, 2.5f, 0.05f) << "the box rests on the shelf";
        // Moved again after resting there for many steps: what falls next lands where it now is.
        shelf->transform().set_position(Vec3(10, 1.5f, 0));
        if (GameObject* made = w.find("NewShelf")) made->transform().set_position(Vec3(10, 1.5f, 0));
        GameObject* second = tt::make_box_body(w, "Second", Vec3(10, 4, 0));
        sim.seconds(2.0);
        EXPECT_NEAR(second->transform().position().y, 2.5f, 0.05f)
            << "the second box rests on the moved shelf";
    }
}

}  // namespace

namespace {

// Static and trigger colliders' bounds are only worked out again for the ones sync gave a new pose or
// shape, which a ray query can do between two steps: whatever brought the collider there (moved,
// moved during a query's frame, re-parented, switched off, moved and switched on again, resized,
// scaled), its bounds after the next step are those of where it stands.
TEST(StaticGeometry, ACollidersBoundsFollowItHoweverItGotThere) {
    struct Case {
        const char* name;
        bool trigger;
        void (*change)(GameObject& wall, GameObject& holder);
        float x;  // where the wall's centre then stands
        float height = 2.0f;
    };
    const Case cases[] = {
        {"moved", false, [](GameObject& w, GameObject&) { w.transform().set_position(Vec3(5, 1, 0)); }, 5.0f},
        {"moved, then a query before the step", false,
         [](GameObject& w, GameObject&) {
             w.transform().set_position(Vec3(6, 1, 0));
             physics::raycast(Vec3(6, 10, 0), Vec3(0, -1, 0), 20.0f);
         },
         6.0f},
        {"a trigger moved, then a query", true,
         [](GameObject& w, GameObject&) {
             w.transform().set_position(Vec3(-3, 1, 0));
             physics::physics(w.world()).raycast(Vec3(-3, 10, 0), Vec3(0, -1, 0), 20.0f, -1, true);
         },
         -3.0f},
        {"resized", false,
         [](GameObject& w, GameObject&) { w.get_component<Collider>()->size = Vec3(1, 3, 1); }, 0.0f, 3.0f},
        {"scaled", true, [](GameObject& w, GameObject&) { w.transform().set_local_scale(Vec3(1, 0.5f, 1)); },
         0.0f, 1.0f},
        {"re-parented under a moved holder", false,
         [](GameObject& w, GameObject& h) {
             h.transform().set_position(Vec3(10, 0, 0));
             w.transform().set_parent(&h.transform(), false);
         },
         10.0f},
        {"its holder moved", false,
         [](GameObject& w, GameObject& h) {
             w.transform().set_parent(&h.transform(), false);
             h.transform().set_position(Vec3(-7, 0, 0));
         },
         -7.0f},
        {"switched off, moved and switched on", true,
         [](GameObject& w, GameObject&) {
             w.set_active(false);
             w.transform().set_position(Vec3(4, 1, 0));
             w.set_active(true);
         },
         4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        World& w = sim.world();
        tt::make_ground(w);
        GameObject* holder = w.create_object("Holder");
        GameObject* wall = w.create_object("Wall");
        wall->transform().set_position(Vec3(0, 1, 0));
        const Collider* collider = tt::add_box(wall, Vec3(1, 2, 1), c.trigger);
        tt::make_box_body(w, "Crate", Vec3(20, 0.5f, 0));  // a body, so that steps run the whole sync
        sim.frames(5);
        ASSERT_NEAR(collider->bounds_min().x, -0.5f, 0.05f) << "the fixture's bounds start round the origin";
        c.change(*wall, *holder);
        sim.frames(2);
        EXPECT_NEAR((collider->bounds_min().x + collider->bounds_max().x) / 2, c.x, 1e-3f);
        EXPECT_NEAR(collider->bounds_max().y - collider->bounds_min().y, c.height, 0.1f);
        // And once more after resting there: the bounds stay.
        sim.frames(10);
        EXPECT_NEAR((collider->bounds_min().x + collider->bounds_max().x) / 2, c.x, 1e-3f);
    }
}

}  // namespace

namespace {

// A body's colliders on child objects keep their place in its compound, and their bounds, while
// neither they nor the body move (a body at rest); moving either by code must still reach both.
TEST(StaticGeometry, APartMovedOnABodyAtRestIsWhereRaysFindIt) {
    struct Case {
        const char* name;
        void (*move)(GameObject& body, GameObject& arm);
        float x;  // where the arm then stands
    };
    const Case cases[] = {
        {"the arm moved on the body",
         [](GameObject&, GameObject& a) { a.transform().set_local_position(Vec3(3, 0, 0)); }, 3.0f},
        {"the body moved", [](GameObject& b, GameObject&) { b.transform().set_position(Vec3(-4, 0.5f, 0)); },
         -4.0f},
        {"its centre of mass moved",
         [](GameObject& b, GameObject& a) {
             b.get_component<RigidBody>()->center_of_mass = Vec3(0.1f, 0, 0);
             a.transform().set_local_position(Vec3(2, 0, 0));
         },
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        World& w = sim.world();
        tt::make_ground(w);
        GameObject* body = tt::make_box_body(w, "Body", Vec3(0, 0.5f, 0), 10.0f);
        GameObject* arm = w.create_object("Arm", body);
        tt::add_box(arm, Vec3(0.5f, 3, 0.5f));
        sim.seconds(4.0);
        ASSERT_TRUE(body->get_component<RigidBody>()->is_sleeping()) << "the fixture must come to rest";
        c.move(*body, *arm);
        sim.frames(2);
        const auto hit = physics::raycast(Vec3(c.x, 10, 0), Vec3(0, -1, 0), 20.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->game_object, arm) << "the ray finds the arm where it now stands";
        const auto* collider = arm->get_component<Collider>();
        EXPECT_NEAR((collider->bounds_min().x + collider->bounds_max().x) / 2, c.x, 0.05f)
            << "its bounds moved with it";
        const auto old = physics::raycast(Vec3(0.2f, 10, 0), Vec3(0, -1, 0), 20.0f);
        ASSERT_TRUE(old.has_value());
        EXPECT_NE(old->game_object, arm) << "and not where it stood";
    }
}

}  // namespace
