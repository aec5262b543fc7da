#include "game/mission/RadarLens.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/mission/RadarScript.hpp"

namespace trackbed::game {

void RadarLens::late_update() {
    engine::GameObject* centre = RadarScript::helpTransform.get();
    if (!centre || !centre->transform().parent()) return;
    // The heading as a turn about the vertical: the vehicle's forward laid flat.
    const engine::Vec3 f = centre->transform().parent()->rotation() * engine::Vec3{0, 0, 1};
    if (std::abs(f.x) + std::abs(f.z) < 1e-4f) return;
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    transform().set_euler_angles({90.0f, yaw, 0.0f});
}

}  // namespace trackbed::game
