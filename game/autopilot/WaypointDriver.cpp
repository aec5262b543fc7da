#include "game/autopilot/WaypointDriver.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace trackbed::game::autopilot {

namespace {

constexpr float kKmh = 3.6f;  // km/h per m/s

engine::Vec2 flat(const engine::Vec3& v) {
    return {v.x, v.z};
}

float length(const engine::Vec2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

engine::Vec2 normalized(const engine::Vec2& v) {
    const float l = length(v);
    return l > 1e-6f ? v / l : engine::Vec2{0, 0};
}

float degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// Highest speed (km/h) from which `accel` stops at `limit_kmh` within `distance` metres.
float approach_speed(float limit_kmh, float distance, float accel) {
    const float v = limit_kmh / kKmh;
    return std::sqrt(v * v + 2.0f * accel * std::max(distance, 0.0f)) * kKmh;
}

}  // namespace

WaypointDriver::WaypointDriver(std::vector<engine::Vec3> waypoints, float speed_kmh, float arrive_radius,
                               DriverTuning tuning, bool reverse)
    : speed_kmh_(speed_kmh), arrive_radius_(arrive_radius), tuning_(tuning), reverse_(reverse) {
    for (const engine::Vec3& w : waypoints) points_.push_back(flat(w));
}

engine::Vec2 WaypointDriver::lookahead_point(const engine::Vec2& p, float distance) const {
    // From the point of the current segment nearest the vehicle, `distance` metres on along the line.
    const engine::Vec2 a = next_ == 0 ? start_ : points_[next_ - 1];
    const engine::Vec2 b = points_[next_];
    const engine::Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        len2 > 1e-6f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 1.0f;
    engine::Vec2 at = a + ab * t;
    float left = distance;
    for (std::size_t i = next_; i < points_.size(); ++i) {
        const engine::Vec2 step = points_[i] - at;
        const float l = length(step);
        if (l >= left) return at + step * (left / l);
        left -= l;
        at = points_[i];
    }
    return points_.back();
}

float WaypointDriver::distance_to_end(const engine::Vec2& p) const {
    float d = length(points_[next_] - p);
    for (std::size_t i = next_ + 1; i < points_.size(); ++i) d += length(points_[i] - points_[i - 1]);
    return d;
}

float WaypointDriver::corner_limit(const engine::Vec2& p) const {
    // The slowest of the speeds from which the next few corners can still be taken at their own speed.
    float limit = speed_kmh_;
    float along = length(points_[next_] - p);
    for (std::size_t k = next_; k + 1 < points_.size() && k < next_ + 3; ++k) {
        const engine::Vec2 in = normalized(points_[k] - (k == 0 ? start_ : points_[k - 1]));
        const engine::Vec2 out = normalized(points_[k + 1] - points_[k]);
        const float turn = degrees(std::acos(std::clamp(in.x * out.x + in.y * out.y, -1.0f, 1.0f)));
        const float share = std::min(turn / 90.0f, 1.0f);
        const float at_corner = speed_kmh_ + (tuning_.corner_speed - speed_kmh_) * share;
        limit = std::min(limit, approach_speed(at_corner, along, tuning_.accel));
        along += length(points_[k + 1] - points_[k]);
    }
    return limit;
}

DriveCommand WaypointDriver::step(const engine::Vec3& position, const engine::Vec3& forward,
                                  float forward_speed_kmh, float max_steer_degrees, float dt) {
    if (!reverse_) return step_ahead(position, forward, forward_speed_kmh, max_steer_degrees, dt);
    // Backwards: drive a vehicle facing the other way, then turn its pedals into ours (the brake
    // reverses a stopped vehicle, the throttle stops one rolling backwards) and mirror the steering
    // (turned wheels swing a reversing vehicle the other way round).
    DriveCommand back = step_ahead(position, -forward, -forward_speed_kmh, max_steer_degrees, dt);
    std::swap(back.throttle, back.brake);
    back.steer = -back.steer;
    return back;
}

DriveCommand WaypointDriver::step_ahead(const engine::Vec3& position, const engine::Vec3& forward,
                                        float forward_speed_kmh, float max_steer_degrees, float dt) {
    DriveCommand cmd;
    if (points_.empty()) {
        cmd.handbrake = true;
        return cmd;
    }
    const engine::Vec2 p = flat(position);
    if (!started_) {
        start_ = p;
        started_ = true;
    }
    const engine::Vec2 f = normalized(flat(forward));
    const engine::Vec2 right{f.y, -f.x};  // x east, z north: facing north, right is east
    const float v = forward_speed_kmh;

    if (arrived_) {
        // Hold still on the spot: brake off the last of the speed, then the handbrake (the brake alone
        // would start reversing once the vehicle stands).
        cmd.handbrake = true;
        if (v > 3.0f) cmd.brake = 1.0f;
        return cmd;
    }

    // Waypoints reached or passed (crossed their perpendicular while not far off the line).
    while (next_ + 1 < points_.size()) {
        const engine::Vec2 w = points_[next_];
        const engine::Vec2 in = normalized(w - (next_ == 0 ? start_ : points_[next_ - 1]));
        const engine::Vec2 off = p - w;
        const bool passed = off.x * in.x + off.y * in.y > 0 && length(off) < 3 * arrive_radius_;
        if (length(off) < arrive_radius_ || passed)
            ++next_;
        else
            break;
    }
    const engine::Vec2 goal = points_.back();
    const engine::Vec2 to_goal = goal - p;
    const float d_end = distance_to_end(p);
    if (next_ + 1 == points_.size()) {
        const engine::Vec2 in = normalized(goal - (next_ == 0 ? start_ : points_[next_ - 1]));
        const bool overshot = to_goal.x * in.x + to_goal.y * in.y < 0 && length(to_goal) < 3.0f;
        if (length(to_goal) < tuning_.stop_radius || overshot) {
            arrived_ = true;
            cmd.handbrake = true;
            cmd.brake = v > 3.0f ? 1.0f : 0.0f;
            return cmd;
        }
    }

    // Steering towards the lookahead point.
    const float lookahead = tuning_.min_lookahead + std::max(v, 0.0f) / kKmh * tuning_.lookahead_time;
    const engine::Vec2 target = lookahead_point(p, std::min(lookahead, std::max(d_end, 0.5f)));
    const engine::Vec2 d = target - p;
    const float angle = degrees(std::atan2(d.x * right.x + d.y * right.y, d.x * f.x + d.y * f.y));
    const float steer = std::clamp(angle / std::max(max_steer_degrees, 1.0f), -1.0f, 1.0f);

    // Speed: cruise, slower for the corners ahead, for a target off to the side, and for the stop.
    float desired = std::min(speed_kmh_, corner_limit(p));
    desired = std::min(desired, speed_kmh_ * std::clamp(1.0f - std::abs(angle) / 120.0f, 0.3f, 1.0f));
    desired =
        std::min(desired, std::max(approach_speed(0.0f, d_end - tuning_.stop_radius, tuning_.accel), 3.0f));

    if (backing_for_ > 0) {
        // Backing away from whatever held the vehicle, the wheels turned so that the nose swings
        // towards the line.
        backing_for_ -= dt;
        cmd.brake = 1.0f;
        cmd.steer = angle >= 0 ? -1.0f : 1.0f;
        if (backing_for_ <= 0) stuck_for_ = 0;
        return cmd;
    }

    cmd.steer = steer;
    if (v < desired) {
        cmd.throttle = std::clamp(0.3f + (desired - v) * 0.1f, 0.0f, 1.0f);
    } else if (v > desired + 1.5f) {
        cmd.brake = std::clamp((v - desired) * 0.08f, 0.1f, 1.0f);
    }

    if (cmd.throttle > 0.5f && std::abs(v) < 1.0f) {
        stuck_for_ += dt;
        if (stuck_for_ > tuning_.stuck_seconds) backing_for_ = tuning_.backup_seconds;
    } else {
        stuck_for_ = 0;
    }
    return cmd;
}

}  // namespace trackbed::game::autopilot
