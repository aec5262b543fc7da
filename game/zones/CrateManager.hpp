// The crate loads of a mission: each crate counted on a spot opens the next spot and shows "Load another
// Object"; the third completes the mission.
#pragma once

#include "game/zones/DeliveryManager.hpp"

namespace trackbed::game {

class CrateManager : public zones::DeliveryManager {
  public:
    static engine::Ref<CrateManager> instance;
    static constexpr int kLoads = 3;

    void start() override;  // instance = this
    void ShowText();        // counts one crate (the name is the game's own)
};

}  // namespace trackbed::game
