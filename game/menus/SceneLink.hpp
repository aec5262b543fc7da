// A menu screen's ways to other screens that no screen script owns: Open loads a named screen (the
// garage from the main menu and the level selection, the store from the garage and back), Back returns
// to the screen the player came from (ScreenHistory), or to `Fallback` on a fresh start. Each menu screen
// holds one, and it tells the history the screen has been reached.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace trackbed::game {

class SceneLink : public engine::Component {
  public:
    std::string Fallback = "MainMenu";  // where Back leads when no other screen came before

    void awake() override;         // this screen is reached
    void Open(std::string scene);  // a scene of the build list
    void Back();
};

}  // namespace trackbed::game
