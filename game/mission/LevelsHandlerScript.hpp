// Switches on the content of the chosen career mission among the 27 children of its object (one per
// mission, in mission-index order) and switches the others off; in mode 2 also hides the map and the radar.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class LevelsHandlerScript : public engine::Component {
  public:
    static engine::Ref<engine::GameObject> SelectedObject;  // kept for the scene; nothing reads it
    engine::Ref<engine::GameObject> Controls;               // kept for the scene; nothing reads it
    engine::Ref<engine::GameObject> map;                    // shown in mode-1 missions only
    engine::Ref<engine::GameObject> Radar;                  // shown in mode-1 missions only

    // Runs before any mission content wakes: the chosen child is the only one that ever does.
    void awake() override;
    // The chosen child, read from the store while the scene is built: the loader builds no other
    // mission's content.
    std::optional<std::size_t> only_child_shown() override;
    // Switches off every child in child order, then switches on child currentLevel - 1.
    void InitializeLevels();

    // The mission number 1..27 (mission index + 1).
    int CurrentLevel() const { return currentLevel; }

  private:
    // Reads the stored choice once a scene (it logs a stored value it cannot use).
    void ReadChoice();

    int currentLevel = 0;
    bool choiceRead = false;
    bool mode2 = false;
};

}  // namespace trackbed::game
