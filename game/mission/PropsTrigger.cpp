// PropsTrigger: a prop falls once. Its own collider keeps touching the vehicle while it tumbles, and a
// second enter must neither give it a second body nor start a second countdown.
#include "game/mission/PropsTrigger.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"

namespace trackbed::game {

void PropsTrigger::on_trigger_enter(engine::physics::Collider& other) {
    engine::GameObject& prop = other.game_object();
    if (prop.tag() != TagString || prop.destroyed()) return;
    std::erase_if(falling_, [](const engine::Ref<engine::GameObject>& p) { return !p; });
    if (std::any_of(falling_.begin(), falling_.end(), [&](const auto& p) { return p.get() == &prop; }))
        return;
    if (!prop.get_component<engine::physics::RigidBody>()) {
        auto* body = prop.add_component<engine::physics::RigidBody>();
        body->mass = kPropMass;
    }
    falling_.emplace_back(&prop);
    start_routine(VanishRoutine(engine::Ref<engine::GameObject>(&prop)));
}

engine::Routine PropsTrigger::VanishRoutine(engine::Ref<engine::GameObject> prop) {
    co_await engine::wait_seconds(kVanishSeconds);
    if (engine::GameObject* p = prop.get()) world().destroy(p);
}

}  // namespace trackbed::game
