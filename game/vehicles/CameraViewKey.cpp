#include "game/vehicles/CameraViewKey.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/platform/input.hpp"

namespace trackbed::game {

void CameraViewKey::update() {
    const auto* input = world().find_service<engine::platform::Input>();
    if (input && input->get_key_down(engine::platform::Key::C)) NextView();
}

void CameraViewKey::NextView() {
    // Every stage's camera turns together: the one drawn now and the next stage's keep the same view.
    for (auto* camera : world().find_objects_of_type<engine::physics::VehicleCamera>()) camera->next_view();
}

}  // namespace trackbed::game
