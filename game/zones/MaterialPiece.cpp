/*
 * Ages a piece frame by frame, puts its body to sleep after an unbroken rest and destroys it at
 * the end of its lifetime, asleep or not.
 */
#include "game/zones/MaterialPiece.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace trackbed::game {

void MaterialPiece::update() {
    const float dt = world().time().delta_time;
    age_ += dt;
    if (age_ >= lifetime) {
        world().destroy(&game_object());
        return;
    }
    if (asleep_) return;
    auto* body = get_component<engine::physics::RigidBody>();
    if (!body) return;
    // One frame at rest_speed or faster starts the rest over.
    resting_ = body->speed() < rest_speed ? resting_ + dt : 0.0f;
    if (resting_ >= rest_seconds) {
        body->sleep();
        asleep_ = true;
    }
}

}  // namespace trackbed::game
