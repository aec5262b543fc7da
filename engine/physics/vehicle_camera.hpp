// The vehicle-following camera: keeps its own object behind and above a target vehicle, turning with
// it smoothly, and looks at the vehicle. It moves in late_update (after the vehicles' poses for the
// frame are final); the window draws from this object's pose with the render::Camera on it. Game time:
// it holds still while the time scale is 0. The first frame with a target snaps into place.
//
// The camera never sits inside something solid: a ray from the point looked at to the camera's place
// finds what stands between (ground, buildings, heaps, parked vehicles, a load; not the target's own
// body nor loose pieces), and the camera rises over it, or comes in short of it when even the view
// from above is blocked.
//
// Two views: the chase view behind the vehicle, and the operator's view of its working part, where
// the vehicle has one: a child object `operator_view` of the vehicle's object is the camera's place,
// and its own child "Look" the point looked at (both in the vehicle's frame, so they turn with it).
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::engine::physics {

class VehicleController;

class VehicleCamera : public Component {
  public:
    Ref<VehicleController> target;
    float distance = 7.0f;          // metres behind the vehicle
    float height = 3.0f;            // metres above the vehicle's origin
    float position_damping = 6.0f;  // 1/s: larger follows more tightly
    float rotation_damping = 3.0f;  // 1/s: how fast the camera swings round behind a turning vehicle
    Vec3 look_offset{0, 1.0f, 0};   // in the vehicle's frame: the point looked at
    float clearance = 0.5f;         // metres kept between the camera and what blocks its view

    std::string operator_view = "OperatorView";  // the vehicle's child that places the operator's view

    // Sets the vehicle; the view goes back to the chase view.
    void set_target(VehicleController* vehicle);
    // "SetTarget": the VehicleController on the object or its ancestors; null clears the target.
    void set_target_object(GameObject* object);
    // Moves to the resting pose behind the target at once (after a switch of vehicle).
    void snap();
    // "NextView": the chase view and the operator's view in turn (the chase view only, for a vehicle
    // without an operator's view).
    void next_view();

    void late_update() override;

  private:
    // `wanted`, or the nearest clear place above it or in front of what blocks it.
    Vec3 unblocked(const Vec3& look, const Vec3& wanted) const;

    bool placed_ = false;
    bool operator_ = false;
    Ref<GameObject> view_point_;  // the target's operator view child, found when the view is chosen
    float yaw_ = 0.0f;            // degrees, the heading the camera sits behind
};

}  // namespace trackbed::engine::physics
