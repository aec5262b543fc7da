// Bodies and colliders as a scene uses them: gravity and velocities, kinematic bodies that follow
// their transforms, the collider shapes with their offsets and scale, the enabled flag, triggers
// that never push, static geometry, and bodies added or parked while the game runs.
#include "engine/physics/rigid_body.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/physics_harness.hpp"

namespace {

namespace tt = trackbed::testing;
using namespace trackbed::engine;
using physics::Collider;
using physics::ColliderShape;
using physics::RigidBody;
using tt::PhysicsRecorder;

physics::PhysicsWorld& phys(tt::Sim& sim) {
    return physics::physics(sim.world());
}

// Counts physics steps, not frames, so a test can do exact arithmetic on the time simulated. One
// call to frames(1) need not add exactly one step: the loop keeps going through frames that add
// none, and could end past the target if the last frame added several. With n = 0 it returns
// without running a frame.
void steps(tt::Sim& sim, int n) {
    const auto end = phys(sim).step_count() + n;
    while (phys(sim).step_count() < end) sim.frames(1);
}

TEST(Bodies, GravityAndVelocityMoveAFreeBodyAndSpeedIsTheVelocitysLength) {
    struct Case {
        const char* name;
        Vec3 gravity;
        bool use_gravity;
        Vec3 start_velocity;
    };
    // Expected results after one second: the thrown box has a vertical speed of 5 - 9.81 = -4.81
    // and has moved 5 - 9.81 * 0.51 = -0.0031, so it is almost back at its start height. With
    // gravity off, (3, 0, -4) stays constant and the speed is 5.
    const Case cases[] = {
        {"default gravity", Vec3(0, -9.81f, 0), true, Vec3(0)},
        {"changed gravity", Vec3(1, -2, 0), true, Vec3(0)},
        {"gravity off", Vec3(0, -9.81f, 0), false, Vec3(3, 0, -4)},
        {"thrown", Vec3(0, -9.81f, 0), true, Vec3(0, 5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Sim for each case, so the gravity set on one case's world cannot carry over into
        // the next.
        tt::Sim sim;
        GameObject* box = tt::make_box_body(sim.world(), "Box", Vec3(0, 100, 0));
        auto* rb = box->get_component<RigidBody>();
        rb->use_gravity = c.use_gravity;
        rb->angular_drag = 0;
        phys(sim).set_gravity(c.gravity);
        rb->set_velocity(c.start_velocity);
        EXPECT_EQ(rb->velocity(), c.start_velocity) << "readable before its first step";
        steps(sim, 50);  // one second
        const Vec3 g = c.use_gravity ? c.gravity : Vec3(0);
        // The 1.0f is 50 steps of 0.02 s. There is no drag term here, so the check also needs the
        // body to lose no speed to linear drag.
        const Vec3 v = c.start_velocity + g * 1.0f;
        EXPECT_LT(glm::length(rb->velocity() - v), 1e-3f);
        EXPECT_NEAR(rb->speed(), glm::length(rb->velocity()), 1e-6f);
        // Semi-implicit steps: the drop is g dt^2 n(n+1)/2 with n = 50.
        const Vec3 moved = c.start_velocity * 1.0f + g * (0.02f * 0.02f * 50 * 51 / 2.0f);
        EXPECT_LT(glm::length(box->transform().position() - (Vec3(0, 100, 0) + moved)), 1e-3f)
            << "the pose is written back to the object";
    }
}

TEST(Bodies, ForcesAndImpulsesActAtTheNextStep) {
    tt::Sim sim;
    GameObject* box = tt::make_box_body(sim.world(), "Box", Vec3(0, 100, 0), 2.0f);
    auto* rb = box->get_component<RigidBody>();
    rb->use_gravity = false;
    // The body goes through one step first, so the impulse below meets a body already being
    // simulated.
    steps(sim, 1);
    rb->add_impulse(Vec3(4, 0, 0));  // 2 kg: 2 m/s at once
    // Read with no step in between: the impulse has to show in the velocity immediately, while the
    // force below needs a step to act.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    rb->add_force(Vec3(0, 0, 100));  // for one step only: 100 N * 0.02 s / 2 kg
    // Three steps, not one, to show that the force is dropped after use. If it stayed on, z would
    // be 3 m/s instead of 1.
    steps(sim, 3);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
}

// A body driven past what floats hold (an infinite push, a NaN velocity from code) is put back where it last
// was finite, at rest, and named once; its neighbour is untouched and the run goes on.
TEST(Bodies, ANonFiniteBodyIsPutBackWhereItLastWasFiniteAndNamedOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(RigidBody&)> spoil;
    };
    const Case cases[] = {
        {"an infinite impulse", [&](RigidBody& rb) { rb.add_impulse(Vec3(inf, 0, 0)); }},
        {"a NaN velocity", [](RigidBody& rb) { rb.set_velocity(Vec3(std::nanf(""), 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        GameObject* box = tt::make_box_body(sim.world(), "Box", Vec3(0, 100, 0));
        GameObject* other = tt::make_box_body(sim.world(), "Other", Vec3(50, 100, 0));
        auto* rb = box->get_component<RigidBody>();
        steps(sim, 5);
        const Vec3 before = box->transform().position();
        Log::clear();
        for (int k = 0; k < 3; ++k) {
            c.spoil(*rb);
            steps(sim, 2);
        }
        const Vec3 after = box->transform().position();
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
        EXPECT_LT(glm::length(after - before), 1.0f) << "back where it last was finite";
        EXPECT_TRUE(std::isfinite(rb->velocity().x));
        const Vec3 o = other->transform().position();
        EXPECT_TRUE(std::isfinite(o.y) && o.y < 100.0f) << "the other body falls on as before";
        int named = 0;
        for (const auto& line : Log::lines())
            named += line.text.find("/Box") != std::string::npos &&
                     line.text.find("non-finite") != std::string::npos;
        EXPECT_EQ(named, 1) << "named once, however often it happens";
    }
}

TEST(Bodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    tt::Sim sim;
    World& w = sim.world();
    tt::make_ground(w);
    GameObject* pusher = tt::make_box_body(w, "Pusher", Vec3(-3, 0.6f, 0), 1.0f, true);
    pusher->transform().set_local_scale(Vec3(1, 1, 3));
    GameObject* crate = tt::make_box_body(w, "Crate", Vec3(0, 0.5f, 0), 1.0f);
    sim.seconds(0.5);
    EXPECT_NEAR(pusher->transform().position().y, 0.6f, 1e-6f) << "gravity does not move a kinematic body";
    // Code slides the pusher through where the crate stands.
    for (int i = 0; i < 120; ++i) {
        pusher->transform().set_position(Vec3(-3 + 0.05f * i, 0.6f, 0));
        sim.frames(1);
        EXPECT_NEAR(pusher->transform().position().x, -3 + 0.05f * i, 1e-5f)
            << "nothing writes over its pose";
    }
    EXPECT_GT(crate->transform().position().x, pusher->transform().position().x + 0.9f)
        << "the crate was pushed ahead, not passed through";
    // And a query sees the kinematic body where the transform put it.
    auto hit = phys(sim).raycast(Vec3(pusher->transform().position().x, 5, 0), Vec3(0, -1, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object, pusher);
}

TEST(Colliders, EachShapeRestsOnItsSizeOffsetAndScale) {
    struct Case {
        const char* name;
        ColliderShape shape;
        Vec3 size;
        float radius, height;
        Vec3 center;
        Vec3 scale;
        float rest_y;  // the object's resting height on ground at 0
    };
    const Case cases[] = {
        {"box", ColliderShape::Box, Vec3(1, 2, 1), 0, 0, Vec3(0), Vec3(1), 1.0f},
        {"box, scaled", ColliderShape::Box, Vec3(1, 2, 1), 0, 0, Vec3(0), Vec3(2, 0.5f, 2), 0.5f},
        {"box, offset up", ColliderShape::Box, Vec3(1), 0, 0, Vec3(0, 0.5f, 0), Vec3(1), 0.0f},
        {"sphere", ColliderShape::Sphere, Vec3(1), 0.3f, 0, Vec3(0), Vec3(1), 0.3f},
        {"sphere, scaled by the largest axis", ColliderShape::Sphere, Vec3(1), 0.3f, 0, Vec3(0),
         Vec3(1, 2, 1), 0.6f},
        {"capsule standing", ColliderShape::Capsule, Vec3(1), 0.25f, 2.0f, Vec3(0), Vec3(1), 1.0f},
        {"capsule, offset down", ColliderShape::Capsule, Vec3(1), 0.25f, 2.0f, Vec3(0, -0.5f, 0), Vec3(1),
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        World& w = sim.world();
        tt::make_ground(w);
        GameObject* o = w.create_object("Thing");
        o->transform().set_position(Vec3(0, 3, 0));
        o->transform().set_local_scale(c.scale);
        auto* col = o->add_component<Collider>();
        col->shape = c.shape;
        col->size = c.size;
        col->radius = c.radius;
        col->height = c.height;
        col->center = c.center;
        auto* rb = o->add_component<RigidBody>();
        rb->freeze_rotation_x = rb->freeze_rotation_y = rb->freeze_rotation_z = true;  // keep it standing
        sim.seconds(3.0);
        EXPECT_NEAR(o->transform().position().y, c.rest_y, 0.03f);
        EXPECT_NEAR(col->bounds_min().y, 0.0f, 0.03f) << "its bounds sit on the ground";
    }
}

TEST(Colliders, TheEnabledFlagTriggersAndStaticGeometryDecideWhatIsSolid) {
    tt::Sim sim;
    World& w = sim.world();
    tt::make_ground(w);
    // A static shelf at 2 m: boxes land on it.
    GameObject* shelf = w.create_object("Shelf");
    shelf->transform().set_position(Vec3(0, 2, 0));
    tt::add_box(shelf, Vec3(10, 0.2f, 10));
    GameObject* a = tt::make_box_body(w, "A", Vec3(-2, 4, 0));
    GameObject* b = tt::make_box_body(w, "B", Vec3(2, 4, 0));
    // Set before the first frame, so B never meets the shelf as a solid body.
    b->get_component<Collider>()->is_trigger = true;  // a trigger body falls through everything
    sim.seconds(2.0);
    // Shelf top at 2 + 0.1, plus half of the 1 m box: 2.6.
    EXPECT_NEAR(a->transform().position().y, 2.6f, 0.03f) << "rests on the static shelf";
    EXPECT_LT(b->transform().position().y, -5.0f) << "a trigger never pushes nor is pushed";

    // The shelf's collider switched off: A falls to the ground; on again: a new box lands on it.
    shelf->get_component<Collider>()->set_enabled(false);
    sim.seconds(2.0);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.03f);
    // A now lies on the ground with its top at 1.0, clear of the shelf's underside at 1.9, so the
    // returning collider does not overlap it.
    shelf->get_component<Collider>()->set_enabled(true);
    GameObject* c = tt::make_box_body(w, "C", Vec3(0, 4, 0));
    sim.seconds(2.0);
    EXPECT_NEAR(c->transform().position().y, 2.6f, 0.03f);
    // A body's own collider switched off: it falls through.
    c->get_component<Collider>()->set_enabled(false);
    sim.seconds(1.0);
    // One second of free fall is about 4.9 m, which takes C from 2.6 through both the shelf and
    // the ground.
    EXPECT_LT(c->transform().position().y, 0.0f);
}

// A body of one collider on its own object moves that collider's shape itself, and while it moves the
// collider's place in it is not worked out again each step: a change to the collider's centre, size or
// the object's scale in flight must still reach the shape, its bounds and what the body lands on.
TEST(Colliders, ABodysOwnColliderChangedInFlightIsWhereItsBoundsAndLandingShowIt) {
    struct Case {
        const char* name;
        void (*change)(GameObject& o, Collider& c, RigidBody& rb);
        Vec3 offset;   // the bounds' centre from the object's position afterwards
        Vec3 extent;   // the bounds' size afterwards
        float rest_y;  // where the object then comes to rest on ground at 0
    };
    const Case cases[] = {
        {"nothing changed", [](GameObject&, Collider&, RigidBody&) {}, Vec3(0), Vec3(1), 0.5f},
        {"centre moved up", [](GameObject&, Collider& c, RigidBody&) { c.center = Vec3(0, 0.5f, 0); },
         Vec3(0, 0.5f, 0), Vec3(1), 0.0f},
        {"resized", [](GameObject&, Collider& c, RigidBody&) { c.size = Vec3(1, 2, 1); }, Vec3(0),
         Vec3(1, 2, 1), 1.0f},
        {"object scaled",
         [](GameObject& o, Collider&, RigidBody&) { o.transform().set_local_scale(Vec3(2)); }, Vec3(0),
         Vec3(2), 1.0f},
        {"centre of mass moved",
         [](GameObject&, Collider&, RigidBody& rb) { rb.center_of_mass = Vec3(0, 0.3f, 0); }, Vec3(0),
         Vec3(1), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        World& w = sim.world();
        tt::make_ground(w);
        GameObject* o = tt::make_box_body(w, "Stone", Vec3(0, 20, 0));
        auto* rb = o->get_component<RigidBody>();
        rb->freeze_rotation_x = rb->freeze_rotation_y = rb->freeze_rotation_z = true;
        auto* col = o->get_component<Collider>();
        steps(sim, 25);  // falling fast by now
        ASSERT_LT(rb->velocity().y, -4.0f);
        c.change(*o, *col, *rb);
        steps(sim, 2);
        ASSERT_LT(rb->velocity().y, -4.0f) << "still in the air";
        const Vec3 middle = (col->bounds_min() + col->bounds_max()) * 0.5f;
        // The bounds hold Bullet's small allowance round the shape.
        EXPECT_LT(glm::length(middle - o->transform().position() - c.offset), 1e-3f);
        EXPECT_LT(glm::length(col->bounds_max() - col->bounds_min() - c.extent), 0.1f);
        sim.seconds(4.0);
        EXPECT_NEAR(o->transform().position().y, c.rest_y, 0.03f);
        EXPECT_NEAR(col->bounds_min().y, 0.0f, 0.03f) << "its bounds sit on the ground";
    }
}

// A collider's body is kept between lookups (every event asks for it): a change to the hierarchy in
// the middle of a frame, before any step, must still show at the next question.
TEST(Colliders, TheBodyAColliderMovesWithFollowsTheHierarchyAtOnce) {
    struct Case {
        const char* name;
        // Returns the body the collider should report after the change.
        RigidBody* (*change)(World& w, GameObject& part, GameObject& other);
    };
    const Case cases[] = {
        {"re-parented under another body",
         [](World&, GameObject& p, GameObject& o) {
             p.transform().set_parent(&o.transform());
             return o.get_component<RigidBody>();
         }},
        {"made a root",
         [](World&, GameObject& p, GameObject&) -> RigidBody* {
             p.transform().set_parent(nullptr);
             return nullptr;
         }},
        {"given a body of its own",
         [](World&, GameObject& p, GameObject&) { return p.add_component<RigidBody>(); }},
        {"its body destroyed",
         [](World& w, GameObject& p, GameObject&) -> RigidBody* {
             w.destroy(p.transform().parent()->game_object().get_component<RigidBody>());
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        World& w = sim.world();
        GameObject* truck = tt::make_box_body(w, "Truck", Vec3(0, 1, 0));
        GameObject* other = tt::make_box_body(w, "Other", Vec3(5, 1, 0));
        GameObject* part = w.create_object("Part", truck);
        const Collider* collider = tt::add_box(part, Vec3(0.5f));
        sim.frames(2);
        ASSERT_EQ(collider->attached_rigidbody(), truck->get_component<RigidBody>());
        RigidBody* expected = c.change(w, *part, *other);
        EXPECT_EQ(collider->attached_rigidbody(), expected);
    }
}

// Only an object's first RigidBody takes part; when it is destroyed the next one takes over.
TEST(Bodies, WhenAnObjectsFirstBodyGoesItsSecondTakesPart) {
    tt::Sim sim;
    World& w = sim.world();
    tt::make_ground(w);
    GameObject* crate = w.create_object("Crate");
    crate->transform().set_position(Vec3(0, 3, 0));
    tt::add_box(crate, Vec3(1));
    auto* first = crate->add_component<RigidBody>();
    // Only the first body is kinematic. The second keeps its defaults and falls, so the crate's
    // motion shows which of the two is in charge.
    first->is_kinematic = true;
    crate->add_component<RigidBody>();
    sim.seconds(1.0);
    // Two RigidBody components on one object still count as one body in the physics world.
    EXPECT_EQ(phys(sim).body_count(), 1);
    EXPECT_EQ(crate->transform().position().y, 3.0f) << "the first (kinematic) body holds it";
    w.destroy(first);
    sim.seconds(2.0);
    EXPECT_EQ(phys(sim).body_count(), 1);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "the second body let it fall to the ground";
}

TEST(Bodies, APropGivenABodyAtRunTimeStartsToFall) {
    tt::Sim sim;
    // The recorder's log is reached through static calls and shared by all recorders, so entries
    // left from an earlier test would spoil the counts below.
    PhysicsRecorder::clear();
    World& w = sim.world();
    tt::make_ground(w)->add_component<PhysicsRecorder>();
    // A crate hanging in the air as static geometry (no body yet).
    GameObject* prop = w.create_object("Prop");
    prop->transform().set_position(Vec3(0, 3, 0));
    tt::add_box(prop, Vec3(1));
    prop->add_component<PhysicsRecorder>();
    sim.seconds(1.0);
    // Compared exactly: static geometry must not have its pose written back, even with a rounding
    // error.
    EXPECT_EQ(prop->transform().position().y, 3.0f);
    auto* rb = prop->add_component<RigidBody>();
    rb->mass = 5.0f;
    sim.seconds(2.0);
    EXPECT_NEAR(prop->transform().position().y, 0.5f, 0.03f) << "it fell and rests on the ground";
    // Exactly one hit on each side: landing is reported once to both objects, and lying in contact
    // afterwards adds no more.
    EXPECT_EQ(PhysicsRecorder::count("Prop:hit:Ground"), 1);
    EXPECT_EQ(PhysicsRecorder::count("Ground:hit:Prop"), 1);
    EXPECT_EQ(phys(sim).body_count(), 1);
    // Its body removed again: it stays where it lies, solid static geometry.
    w.destroy(rb);
    sim.seconds(0.5);
    EXPECT_EQ(phys(sim).body_count(), 0);
    GameObject* box = tt::make_box_body(w, "Box", Vec3(0, 3, 0));
    sim.seconds(2.0);
    // The prop lies with its top at 1.0, and half of the new box on top of that gives 1.5.
    EXPECT_NEAR(box->transform().position().y, 1.5f, 0.03f) << "lands on the prop";
}

TEST(Bodies, MadeKinematicAtRunTimeItStopsWhereItIsAndFallsAgainWhenReleased) {
    tt::Sim sim;
    World& w = sim.world();
    GameObject* box = tt::make_box_body(w, "Box", Vec3(0, 50, 0));
    auto* rb = box->get_component<RigidBody>();
    rb->set_velocity(Vec3(2, 0, 0));
    sim.seconds(1.0);
    rb->set_kinematic(true);
    EXPECT_EQ(rb->velocity(), Vec3(0)) << "cleared at once";
    steps(sim, 1);
    // The reference pose is taken after one more step, not at the moment of the switch, so the
    // exact comparison covers only the time after that step.
    const Vec3 held = box->transform().position();
    sim.seconds(2.0);
    EXPECT_EQ(box->transform().position(), held);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    rb->set_kinematic(false);
    steps(sim, 50);
    // 50 steps of 0.02 s from rest give -9.81. Had the earlier second of falling been kept, this
    // would be about -19.6, and x would still be 2.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f) << "from rest, not with the velocity it had";
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
}

TEST(Bodies, CodeMovingADynamicBodyTeleportsItKeepingItsVelocity) {
    tt::Sim sim;
    GameObject* box = tt::make_box_body(sim.world(), "Box", Vec3(0, 50, 0));
    auto* rb = box->get_component<RigidBody>();
    rb->use_gravity = false;
    rb->set_velocity(Vec3(0, 0, 1));
    steps(sim, 5);
    box->transform().set_position(Vec3(10, 20, 0));
    steps(sim, 1);
    EXPECT_NEAR(box->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 20.0f, 1e-4f);
    // The jump must not be read as motion: 10 m within one 0.02 s step would be 500 m/s. With
    // gravity off, the set velocity is the only one the body should have.
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
}

// A body of one box at its centre, one box off it, two boxes, and one box moved off its centre while it
// rests: each falls, lands, rests on its faces, sleeps, wakes when another body lands on it or code
// pushes it, and rays find it where it lies.
TEST(Bodies, ABodyOfOneBoxCollidesSleepsAndWakesAsOneOfSeveralColliders) {
    struct Case {
        const char* name;
        Vec3 center;           // of its first collider
        bool second_collider;  // a second 1 m box beside the first, at x + 1
        bool moved_off;        // the first collider moved 0.25 m along x once it sleeps
    };
    const Case cases[] = {
        {"one box at the centre", Vec3(0), false, false},
        {"one box off the centre", Vec3(0.3f, 0, 0), false, false},
        {"two boxes", Vec3(0), true, false},
        {"one box moved off the centre at rest", Vec3(0), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::Sim sim;
        PhysicsRecorder::clear();
        World& w = sim.world();
        tt::make_ground(w);
        GameObject* box = tt::make_box_body(w, "Body", Vec3(0, 3, 0), 2.0f);
        box->get_component<Collider>()->center = c.center;
        if (c.second_collider) tt::add_box(box, Vec3(1))->center = c.center + Vec3(1, 0, 0);
        box->add_component<PhysicsRecorder>();
        auto* rb = box->get_component<RigidBody>();
        sim.seconds(4.0);
        EXPECT_GE(PhysicsRecorder::count("Body:hit:Ground"), 1) << "it landed";
        EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "it rests on its face";
        ASSERT_TRUE(rb->is_sleeping()) << "a box resting for seconds sleeps";
        const float x = c.center.x + (c.moved_off ? 0.25f : 0.0f) + (c.second_collider ? 0.5f : 0.0f);
        if (c.moved_off) {
            box->get_component<Collider>()->center = Vec3(0.25f, 0, 0);
            sim.frames(2);
        }
        auto hit = phys(sim).raycast(Vec3(box->transform().position().x + x, 5, 0), Vec3(0, -1, 0), 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->game_object, box);
        EXPECT_NEAR(hit->point.y, 1.0f, 0.02f) << "a ray finds its top face";

        // Another box landing on it wakes it.
        tt::make_box_body(w, "Falling", box->transform().position() + Vec3(x, 2.5f, 0), 2.0f);
        bool woke = false;
        for (int i = 0; i < 60 && !woke; ++i) {
            steps(sim, 1);
            woke = !rb->is_sleeping();
        }
        EXPECT_TRUE(woke) << "a box landing on it wakes it";
        sim.seconds(4.0);
        ASSERT_TRUE(rb->is_sleeping()) << "and it sleeps again";
        const Vec3 rest = box->transform().position();
        EXPECT_NEAR(rest.y, 0.5f, 0.02f) << "still on its face under the other box";

        // A push wakes it and moves it.
        rb->add_impulse(Vec3(0, 0, 6));
        steps(sim, 1);
        EXPECT_FALSE(rb->is_sleeping());
        steps(sim, 10);
        EXPECT_GT(box->transform().position().z, rest.z + 0.2f) << "the push moved it";
    }
}

}  // namespace
