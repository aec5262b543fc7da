// Choosing the mission content of the mission scene.
#include "game/mission/LevelsHandlerScript.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/mission/StoredMission.hpp"

namespace trackbed::game {

engine::Ref<engine::GameObject> LevelsHandlerScript::SelectedObject;

void LevelsHandlerScript::ReadChoice() {
    // only_child_shown and awake both come through here, and whichever runs first reads the store;
    // the flag keeps the second call from reading and logging again.
    if (choiceRead) return;
    const StoredMission mission = ReadStoredMission("LevelsHandlerScript", 1);
    currentLevel = mission.index() + 1;
    mode2 = mission.mode == 2;
    choiceRead = true;
}

std::optional<std::size_t> LevelsHandlerScript::only_child_shown() {
    ReadChoice();
    // The guard has to come before the cast: with currentLevel 0, the -1 would wrap to a huge
    // child index.
    if (currentLevel < 1) return std::nullopt;
    return static_cast<std::size_t>(currentLevel - 1);
}

void LevelsHandlerScript::awake() {
    ReadChoice();
    if (mode2) {
        SetShown(map, false);
        SetShown(Radar, false);
    }
    InitializeLevels();
}

void LevelsHandlerScript::InitializeLevels() {
    engine::GameObject& root = game_object();
    // All children go off before the range check below, so a mission number without a child leaves
    // every one dark instead of keeping another mission's content on.
    for (std::size_t i = 0; i < root.child_count(); ++i) root.child(i)->set_active(false);
    const int child = currentLevel - 1;
    if (child < 0 || static_cast<std::size_t>(child) >= root.child_count()) {
        engine::Log::error("LevelsHandlerScript: " + root.path() + " has " +
                           std::to_string(root.child_count()) + " mission children and none for mission " +
                           std::to_string(currentLevel));
        return;
    }
    root.child(static_cast<std::size_t>(child))->set_active(true);
}

}  // namespace trackbed::game
