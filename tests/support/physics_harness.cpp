/*
 * Assembles physics test scenes from code and records the events that happen in them. The make_
 * functions create an object, place it and give it a box through add_box(), adding a body or
 * vehicle controller where one is needed. Recorders append to one shared list, which texts() and
 * count() read back.
 */
#include "tests/support/physics_harness.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.hpp"

namespace trackbed::testing {

using namespace trackbed::engine;

std::vector<PhysicsRecorder::Entry>& PhysicsRecorder::log() {
    // One list serves all recorders and outlives any world, so entries from an earlier test remain
    // until clear() is called.
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::string> PhysicsRecorder::texts(const std::string& fragment) {
    std::vector<std::string> out;
    // An empty fragment returns every entry. Otherwise a substring is enough, unlike count(),
    // which needs the whole text to be equal.
    for (const Entry& e : log())
        if (fragment.empty() || e.text.find(fragment) != std::string::npos) out.push_back(e.text);
    return out;
}

int PhysicsRecorder::count(const std::string& text) {
    return static_cast<int>(
        std::count_if(log().begin(), log().end(), [&](const Entry& e) { return e.text == text; }));
}

void PhysicsRecorder::add(const char* what, physics::Collider& other) {
    std::string text = game_object().name() + ":" + what + ":" + other.game_object().name();
    if (record_tags) text += ":" + other.game_object().tag();
    // The fixed step number lets a test check when an event came as well as its order in the list.
    log().push_back({text, physics::physics(world()).step_count()});
}

GameObject* make_ground(World& w, float top, float slope_degrees, float extent) {
    GameObject* g = w.create_object("Ground");
    g->transform().set_euler_angles(Vec3(-slope_degrees, 0, 0));
    // The box is 1 m thick, so its centre goes half a metre below the surface along its own tilted
    // up axis. With top 0 and no slope the centre is at y = -0.5 and the top face at 0. The
    // rotation must be set first, because up() depends on it.
    g->transform().set_position(Vec3(0, top, 0) - g->transform().up() * 0.5f);
    add_box(g, Vec3(extent, 1, extent));
    return g;
}

physics::Collider* add_box(GameObject* o, Vec3 size, bool trigger) {
    auto* c = o->add_component<physics::Collider>();
    c->shape = physics::ColliderShape::Box;
    c->size = size;
    c->is_trigger = trigger;
    return c;
}

GameObject* make_box_body(World& w, const std::string& name, Vec3 pos, float mass, bool kinematic) {
    GameObject* o = w.create_object(name);
    o->transform().set_position(pos);
    add_box(o, Vec3(1));
    auto* rb = o->add_component<physics::RigidBody>();
    rb->mass = mass;
    rb->is_kinematic = kinematic;
    return o;
}

GameObject* make_zone(World& w, const std::string& name, Vec3 pos, Vec3 size, const std::string& tag) {
    GameObject* o = w.create_object(name);
    o->set_tag(tag);
    o->transform().set_position(pos);
    add_box(o, size, true);
    return o;
}

physics::VehicleController* make_vehicle(World& w, const std::string& name, Vec3 pos,
                                         const VehicleSpec& spec) {
    GameObject* o = w.create_object(name);
    // The wheels' hard points sit at the chassis' bottom; with the static sag the wheels touch the
    // ground when the object's origin is about rest length + radius above it.
    o->transform().set_position(pos + Vec3(0, 0.7f, 0));
    // Raising the box by half its height puts its underside at the object's origin, level with the
    // wheel positions: a height of 0.8 gives a centre at 0.4 and a box from 0 to 0.8.
    add_box(o, spec.body_size)->center = Vec3(0, spec.body_size.y * 0.5f, 0);
    auto* vc = o->add_component<physics::VehicleController>();
    vc->mass = spec.mass;
    vc->engine_force = spec.engine_force;
    vc->brake_force = spec.brake_force;
    vc->top_speed_kmh = spec.top_speed_kmh;
    // Order: front left, front right, rear left, rear right. The spec holds half distances, so the
    // defaults 0.8 and 1.3 set the wheels 1.6 m apart across and 2.6 m along.
    vc->wheel_positions = {{-spec.track, 0, spec.wheelbase},
                           {spec.track, 0, spec.wheelbase},
                           {-spec.track, 0, -spec.wheelbase},
                           {spec.track, 0, -spec.wheelbase}};
    vc->center_of_mass = Vec3(0, -0.2f, 0);
    return vc;
}

float heading_degrees(const GameObject& o) {
    const Vec3 f = o.transform().forward();
    // x comes first so that the angle is measured from +z: a forward of (1, 0, 0) gives 90 and
    // (-1, 0, 0) gives -90.
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace trackbed::testing
