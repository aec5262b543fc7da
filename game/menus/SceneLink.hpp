// A button's way to another screen that no screen script owns (the garage from the main menu and the
// level selection, the store from the garage and back): Open loads the named scene at once.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace trackbed::game {

class SceneLink : public engine::Component {
  public:
    void Open(std::string scene);  // a scene of the build list
};

}  // namespace trackbed::game
