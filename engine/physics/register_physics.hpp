// Registers the physics components (RigidBody, Collider, VehicleController, VehicleSettings,
// VehicleCamera, FollowCamera) with the reflection registry. Idempotent.
#pragma once

namespace trackbed::engine::physics {
void register_types();
}
