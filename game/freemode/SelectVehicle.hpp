// A vehicle-switch zone beside a vehicle parked on the site: when the vehicle being driven (the body
// tagged "Player") enters, the offer dialog opens with this vehicle's name and price and the offer is
// recorded for FreeModeScript; leaving closes the dialog and keeps the offer as it was.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class SelectVehicle : public engine::Component {
  public:
    int Price = 0;
    std::string VehicleName;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::ui::Text> VehicleNameText;
    engine::Ref<engine::GameObject> Dialouge;         // the offer dialog
    engine::Ref<engine::GameObject> Vehicle;          // the parked vehicle on offer
    engine::Ref<engine::GameObject> VehicleControls;  // its own control set

    void on_trigger_enter(engine::physics::Collider& other) override;
    void on_trigger_exit(engine::physics::Collider& other) override;
};

}  // namespace trackbed::game
