// The building site from the real templates: its ground carries a vehicle, its fence keeps one in, and
// a park zone reports a vehicle standing in it under the tag the parking vehicles look for.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using engine::GameObject;
using engine::Vec3;
namespace physics = engine::physics;

// Counts the park-zone stays and exits its object's body gets, as the parking vehicles see them.
class ParkProbe : public engine::Component {
  public:
    int stays = 0, exits = 0;
    void on_trigger_stay(physics::Collider& other) override {
        if (other.game_object().compare_tag("park")) ++stays;
    }
    void on_trigger_exit(physics::Collider& other) override {
        if (other.game_object().compare_tag("park")) ++exits;
    }
};

// A box of a small truck's size and weight.
GameObject& drop_body(engine::World& world, const Vec3& at) {
    GameObject* o = world.create_object("Body");
    o->transform().set_position(at);
    auto* c = o->add_component<physics::Collider>();
    c->size = {2.5f, 2.0f, 6.0f};
    auto* b = o->add_component<physics::RigidBody>();
    b->mass = 8000;
    return *o;
}

class Site : public ::testing::Test {
  protected:
    void SetUp() override {
        sim.use_content();
        ASSERT_NE(sim.world().instantiate_template("site"), nullptr);
    }
    Sim sim;
};

TEST_F(Site, GroundCarriesABodyAtGroundLevel) {
    GameObject& body = drop_body(sim.world(), {0, 4, 20});
    sim.seconds(4);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.1f);
}

TEST_F(Site, FenceKeepsARunawayBodyInside) {
    // Rolling north across the open ground towards the fence at z = 200.
    GameObject& body = drop_body(sim.world(), {-60, 1.05f, 185});
    body.get_component<physics::RigidBody>()->set_velocity({0, 0, 12});
    sim.seconds(4);
    EXPECT_LT(body.transform().position().z, 200.0f);
    EXPECT_GT(body.transform().position().z, 185.0f);
}

TEST_F(Site, ParkZoneReportsABodyStandingInItAndLeavingIt) {
    GameObject* zone = sim.world().instantiate_template("park_zone");
    zone->transform().set_position({40, 0, -60});
    GameObject& body = drop_body(sim.world(), {40, 1.05f, -60});
    auto* probe = body.add_component<ParkProbe>();

    sim.seconds(1);
    EXPECT_GT(probe->stays, 40);  // every fixed step of 0.02 s
    EXPECT_EQ(probe->exits, 0);

    body.transform().set_position({60, 1.05f, -60});
    sim.seconds(0.5);
    EXPECT_EQ(probe->exits, 1);
}

}  // namespace
}  // namespace trackbed::testing
