// The autopilot's driver: turns a vehicle's pose and speed into throttle, brake and steering that follow
// a line of waypoints (pure pursuit on the polyline, speed held by a simple controller, slowing for
// corners and for the last waypoint, where it stops and holds still). Plain code: no world access.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"

namespace trackbed::game::autopilot {

struct DriveCommand {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1 (while stopped the vehicle reverses on the brake)
    float steer = 0;     // -1 left .. 1 right
    bool handbrake = false;
};

struct DriverTuning {
    float accel = 1.2f;           // m/s^2 of braking planned for corners and the stop
    float corner_speed = 8.0f;    // km/h allowed through a 90-degree corner
    float stop_radius = 0.8f;     // metres from the last waypoint: arrived
    float min_lookahead = 5.0f;   // metres
    float lookahead_time = 0.9f;  // seconds of travel added to the lookahead
    float stuck_seconds = 3.0f;   // pushing without moving this long: back up
    float backup_seconds = 2.5f;
};

class WaypointDriver {
  public:
    WaypointDriver() = default;
    // `reverse`: the line is driven backwards (the tail leads, throttle and brake swap, steering flips),
    // as when backing a truck's bed up to a basket or a forklift out from under its load.
    WaypointDriver(std::vector<engine::Vec3> waypoints, float speed_kmh, float arrive_radius,
                   DriverTuning tuning = {}, bool reverse = false);

    // One control step: the vehicle's world position and forward axis, its speed along that axis
    // (km/h, negative backwards), its steering limit (degrees) and the step's length (game seconds).
    DriveCommand step(const engine::Vec3& position, const engine::Vec3& forward, float forward_speed_kmh,
                      float max_steer_degrees, float dt);

    bool arrived() const { return arrived_; }
    std::size_t next_waypoint() const { return next_; }
    bool empty() const { return points_.empty(); }

  private:
    DriveCommand step_ahead(const engine::Vec3& position, const engine::Vec3& forward,
                            float forward_speed_kmh, float max_steer_degrees, float dt);
    engine::Vec2 lookahead_point(const engine::Vec2& p, float distance) const;
    float distance_to_end(const engine::Vec2& p) const;
    float corner_limit(const engine::Vec2& p) const;

    std::vector<engine::Vec2> points_;  // x, z
    float speed_kmh_ = 20;
    float arrive_radius_ = 4;
    DriverTuning tuning_;
    bool reverse_ = false;
    bool started_ = false;
    engine::Vec2 start_{0, 0};
    std::size_t next_ = 0;
    bool arrived_ = false;
    float stuck_for_ = 0;
    float backing_for_ = 0;
};

}  // namespace trackbed::game::autopilot
