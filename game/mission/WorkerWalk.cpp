/*
 * Walks a worker from point to point, one step a frame, and swings its limbs by the distance
 * covered. After start has put it on the first point, each update either counts down a rest,
 * arrives and picks the next point, or takes a step. Disabling resets the limbs but keeps the
 * target, direction and rest time.
 */
#include "game/mission/WorkerWalk.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace trackbed::game {

namespace {
bool same_bits(const engine::Quat& a, const engine::Quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void swing(const std::vector<engine::Ref<engine::GameObject>>& limbs, float degrees) {
    // A resting worker is swung to rest every frame: a limb already there (bit for bit, as the setter
    // compares) needs no rotation made.
    static const engine::Quat rest[2] = {engine::quat_from_euler({0.0f, 0, 0}),
                                         engine::quat_from_euler({-0.0f, 0, 0})};
    // Negative zero is excluded because it would swap the signs of the even and odd limbs, and the
    // bitwise comparison tells 0 from -0.
    const bool to_rest = degrees == 0.0f && !std::signbit(degrees);
    for (std::size_t i = 0; i < limbs.size(); ++i)
        if (engine::GameObject* limb = limbs[i].get()) {
            if (to_rest && same_bits(limb->transform().local_rotation(), rest[i % 2])) continue;
            limb->transform().set_local_euler_angles({i % 2 ? -degrees : degrees, 0, 0});
        }
}
}  // namespace

void WorkerWalk::start() {
    if (Points.size() < 2) {
        set_enabled(false);
        return;
    }
    transform().set_position(Points[0]);
    target_ = 1;
}

void WorkerWalk::update() {
    if (Points.size() < 2) return;
    const float dt = world().time_state().delta_time;
    if (rest_ > 0.0f) {
        rest_ -= dt;
        swing(Limbs, 0.0f);
        return;
    }
    const engine::Vec3 at = transform().position();
    engine::Vec3 to = Points[target_] - at;
    to.y = 0.0f;
    const float left = glm::length(to);
    const float step = Speed * dt;
    // Arriving on the point prevents an overshoot and also keeps a zero distance away from the
    // division below.
    if (left <= step) {
        transform().set_position({Points[target_].x, at.y, Points[target_].z});
        // With three points, reaching index 2 turns the direction to -1 and the next target is 1;
        // reaching index 0 turns it back.
        if ((direction_ > 0 && target_ + 1 == Points.size()) || (direction_ < 0 && target_ == 0)) {
            direction_ = -direction_;
            rest_ = PauseSeconds;
        }
        target_ = static_cast<std::size_t>(static_cast<int>(target_) + direction_);
        return;
    }
    const engine::Vec3 heading = to / left;
    transform().set_position(at + heading * step);
    transform().set_euler_angles({0, glm::degrees(std::atan2(heading.x, heading.z)), 0});
    // A step of 0.1 m adds 0.32 radians, so one full swing takes about 1.96 m at whatever speed.
    phase_ = std::fmod(phase_ + step * 3.2f, 6.2831853f);
    swing(Limbs, StepDegrees * std::sin(phase_));
}

void WorkerWalk::on_disable() {
    swing(Limbs, 0.0f);
}

}  // namespace trackbed::game
