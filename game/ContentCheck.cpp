/*
 * Checks a loaded scene before play and throws a ContentError at the first problem in the station
 * levels. CheckContent() runs the zone checks first, then searches each root for the object with a
 * LevelsHandlerScript, whose children are the missions in level order. A scene without such an
 * object skips the level checks.
 */
#include "game/ContentCheck.hpp"

#include "engine/physics/vehicle_controller.hpp"
#include "engine/reflect/field_codec.hpp"
#include "game/autopilot/AutopilotPlan.hpp"
#include "game/mission/LevelsHandlerScript.hpp"
#include "game/zones/SceneCheck.hpp"

namespace trackbed::game {

namespace {

// Depth first, parent before children, stopping at the first match, so a second handler under the
// same root is not checked.
const engine::GameObject* missions_root(const engine::GameObject& o) {
    if (o.get_component<LevelsHandlerScript>()) return &o;
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (const engine::GameObject* found = missions_root(*o.child(i))) return found;
    return nullptr;
}

void check_station_levels(const engine::GameObject& root, const std::string& file) {
    auto fail = [&](const std::string& where, const std::string& problem) {
        throw engine::reflect::ContentError(file + ": " + where + ": " + problem);
    };
    // Must come before the loop, which indexes the children up to kStationLevels - 1. Further
    // children are allowed and not checked.
    if (root.child_count() < static_cast<std::size_t>(kStationLevels))
        fail(root.path(), "holds " + std::to_string(root.child_count()) + " missions; the level map offers " +
                              std::to_string(kStationLevels) + " station levels");
    for (int i = 0; i < kStationLevels; ++i) {
        const engine::GameObject& mission = *root.child(static_cast<std::size_t>(i));
        // Levels are counted from 1 in messages: child 0 is "station level 1".
        const std::string level = "station level " + std::to_string(i + 1);
        std::vector<engine::physics::VehicleController*> vehicles;
        mission.get_components_in_children(vehicles, true);
        if (vehicles.empty()) fail(mission.path(), level + " has no vehicle to drive (no VehicleController)");
        if (!mission.get_component<AutopilotPlan>()) fail(mission.path(), level + " has no AutopilotPlan");
    }
}

}  // namespace

void CheckContent(const engine::World& scene, const std::string& file) {
    zones::CheckScene(scene, file);
    for (const engine::GameObject* r : scene.roots())
        if (const engine::GameObject* missions = missions_root(*r)) check_station_levels(*missions, file);
}

}  // namespace trackbed::game
