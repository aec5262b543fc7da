// The vehicles driven onto the transporter: the first one counted opens the second spot and shows "Load
// another Vehicle"; a second count completes the mission (in the mission flow the second vehicle's spot
// completes it itself).
#pragma once

#include "game/zones/DeliveryManager.hpp"

namespace trackbed::game {

class VehicleManagerScript : public zones::DeliveryManager {
  public:
    static engine::Ref<VehicleManagerScript> instance;

    void start() override;  // instance = this
    void ShowText();        // counts one vehicle
};

}  // namespace trackbed::game
