// The start-up scene's timed steps: the banner after 5 seconds and the app-open ad after 8, both through
// the ad manager that the same scene creates; a start-up shorter than that asks the ad manager for the
// app-open ad once the main menu is up. A first launch shows no app-open ad: there is no one to welcome
// back, and the player has not yet made the privacy choice.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace trackbed::game {

class Starter : public engine::Component {
  public:
    std::string sceneName = "SampleScene";  // kept for the scene files; nothing loads it

    void start() override;

    void LoadScene() {}
    void ShowMainMenuBanner();
    void ShowAppOpenAdd();

  private:
    bool firstLaunch_ = false;  // the main menu had never run when this start-up began
};

}  // namespace trackbed::game
