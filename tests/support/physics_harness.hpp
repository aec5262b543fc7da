// Scene building blocks and an event recorder for the physics tests: ground, boxes, trigger zones
// and a small drivable vehicle, made in code so that each test shows the numbers it depends on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_controller.hpp"

namespace trackbed::testing {

// Appends "<own object>:<event>:<other collider's object>[:<other's tag>]" for every physics event
// its object receives, with the fixed step it came in.
class PhysicsRecorder : public engine::Component {
  public:
    struct Entry {
        std::string text;
        std::int64_t step = 0;
    };
    static std::vector<Entry>& log();
    static std::vector<std::string> texts(const std::string& fragment = {});
    static int count(const std::string& text);
    static void clear() { log().clear(); }

    bool record_tags = false;
    engine::physics::Collision last_collision;

    void on_trigger_enter(engine::physics::Collider& other) override { add("enter", other); }
    void on_trigger_stay(engine::physics::Collider& other) override { add("stay", other); }
    void on_trigger_exit(engine::physics::Collider& other) override { add("exit", other); }
    void on_collision_enter(const engine::physics::Collision& c) override {
        last_collision = c;
        add("hit", *c.collider);
    }

  private:
    void add(const char* what, engine::physics::Collider& other);
};

// A static box as ground: top face at y = top, `extent` x `extent` m (200 by default), tilted by
// `slope_degrees` about x (a positive angle makes the ground rise towards +z).
engine::GameObject* make_ground(engine::World& w, float top = 0.0f, float slope_degrees = 0.0f,
                                float extent = 200.0f);
engine::physics::Collider* add_box(engine::GameObject* o, engine::Vec3 size, bool trigger = false);
// A dynamic (or kinematic) 1 m box body at pos.
engine::GameObject* make_box_body(engine::World& w, const std::string& name, engine::Vec3 pos,
                                  float mass = 1.0f, bool kinematic = false);
// A static trigger box.
engine::GameObject* make_zone(engine::World& w, const std::string& name, engine::Vec3 pos, engine::Vec3 size,
                              const std::string& tag = "Untagged");

struct VehicleSpec {
    float mass = 1500.0f;
    float engine_force = 6000.0f;
    float brake_force = 9000.0f;
    float top_speed_kmh = 60.0f;
    engine::Vec3 body_size{1.8f, 0.8f, 4.0f};
    float track = 0.8f;      // half the distance between left and right wheels
    float wheelbase = 1.3f;  // half the distance between front and rear wheels
};
// A vehicle whose chassis box sits on four wheels, placed with its wheels on the ground at pos.
engine::physics::VehicleController* make_vehicle(engine::World& w, const std::string& name, engine::Vec3 pos,
                                                 const VehicleSpec& spec = {});

// Heading in degrees of an object's forward on the ground: 0 along +z, +90 along +x.
float heading_degrees(const engine::GameObject& o);

}  // namespace trackbed::testing
