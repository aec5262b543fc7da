// LevelLockingCheck: unlocks a mode-2 level button against "TrainLockedLevel".
#include "game/menus/LevelLockingCheck.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "game/menus/LevelItem.hpp"
#include "game/progress/PrefsManger.hpp"

namespace trackbed::game {

void LevelLockingCheck::on_enable() {
    // With 3 as the unlocked level, the buttons with ID 1 to 3 go on and 4 returns here. Returning
    // leaves the button as it was, since this method opens but does not lock.
    if (PrefsManger::GetLockedLevel() < ID) return;
    LevelItem::ShowChild(engine::Ref<engine::GameObject>(&game_object()), LevelItem::Lock, false);
    if (auto* button = get_component<engine::ui::Button>()) {
        button->interactable = true;
        button->set_enabled(true);
    }
}

}  // namespace trackbed::game
