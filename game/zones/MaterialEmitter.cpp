/*
 * Turns working time into whole pieces. Each update drops retired pieces from the live list, asks
 * Working whether the spout runs, adds the frame's share to the amount owed, and emits while a
 * whole piece is owed and the live count allows.
 */
#include "game/zones/MaterialEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/mission/SceneSwitches.hpp"

namespace trackbed::game {

void MaterialEmitter::start() {
    if (panel) SetShown(panel, true);
    if (!piece)
        engine::Log::error("MaterialEmitter on " + game_object().path() +
                           ": no piece template; it emits nothing");
}

bool MaterialEmitter::Working() const {
    // A slider that is set decides alone; the part is consulted only without one.
    if (const auto* s = control.get()) {
        const float v = s->value();
        // The threshold's sign picks the direction: 0.5 works from 0.5 upward, -0.5 from -0.5
        // downward.
        return threshold >= 0 ? v >= threshold : v <= threshold;
    }
    if (const auto* p = part.get()) {
        const engine::Transform* parent = p->transform().parent();
        const engine::Vec3 base = parent ? parent->up() : engine::kUp;
        // Rounding can push the dot product slightly past 1, where acos would return NaN.
        const float c = std::clamp(glm::dot(p->transform().up(), base), -1.0f, 1.0f);
        return std::acos(c) * 57.29578f >= min_angle;
    }
    return false;
}

void MaterialEmitter::update() {
    alive_.erase(
        std::remove_if(alive_.begin(), alive_.end(), [](const auto& r) { return !r || r->destroyed(); }),
        alive_.end());
    if (!piece || !spout || !Working()) {
        owed_ = 0.0f;
        return;
    }
    // At rate 2, a 0.02 s frame adds 0.04, so a piece falls due every 25 frames.
    owed_ += rate * world().time().delta_time;
    while (owed_ >= 1.0f && static_cast<int>(alive_.size()) < max_alive) {
        owed_ -= 1.0f;
        Emit();
    }
    owed_ = std::min(owed_, 1.0f);  // a full spout does not bank pieces for later
}

void MaterialEmitter::Emit() {
    engine::GameObject* p = world().instantiate_template(piece.name);
    const engine::Transform& s = spout->transform();
    // Spread across the spout in a fixed, even pattern (the golden-ratio sequence): no randomness, so a
    // run repeats frame for frame.
    const float across = (std::fmod(static_cast<float>(emitted_) * 0.618034f, 1.0f) - 0.5f) * spread;
    // With a spread of 0.6, piece 0 leaves at -0.3 m and piece 1 at about +0.07 m.
    p->transform().set_position(s.transform_point(offset) + s.right() * across);
    p->transform().set_rotation(s.rotation());
    if (auto* body = p->get_component<engine::physics::RigidBody>()) {
        engine::Vec3 v = s.forward() * speed;
        if (auto* vehicle = spout->get_component_in_parent<engine::physics::RigidBody>())
            v += vehicle->velocity();
        body->set_velocity(v);
    }
    alive_.emplace_back(p);
    ++emitted_;
}

}  // namespace trackbed::game
