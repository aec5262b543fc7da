// Hands the driving over to a vehicle parked on the site: the offer zone the player drove into records
// the vehicle in the statics below, and the offer dialog's buttons call SelectVehicle (at once) or, after
// a rewarded video, SelectVehicleOnVideo (which also closes the dialog and hides the player).
//
// The vehicle left behind stops obeying the driving controls and loses the "Player" tag to the new one,
// so one vehicle drives at a time and the offer zones answer to the vehicle being driven.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class FreeModeScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> PlayerControls;   // controls of the player on foot; hidden at a switch
    engine::Ref<engine::GameObject> VehicleControls;  // the common driving controls; shown at a switch
    engine::Ref<engine::GameObject> Cam1;             // the camera without a vehicle; hidden at a switch
    engine::Ref<engine::GameObject> Cam2;             // the vehicle-following camera
    engine::Ref<engine::GameObject> Player;           // the player on foot; hidden by the switch on video
    engine::Ref<engine::ui::Text> CashText;           // kept for the scene; no operation uses it
    engine::Ref<engine::GameObject> Dialouge;         // the offer dialog

    static int VehiclePrice;                            // the offered vehicle's price (not charged)
    static engine::Ref<engine::GameObject> Vehicle;     // the offered vehicle
    static engine::Ref<engine::GameObject> V_Controls;  // its own control set

    static constexpr float kBodyDelay =
        0.1f;  // game seconds before the taken-over body takes part in physics

    // The switch to the offered vehicle; without an offer (no zone entered yet) nothing happens.
    void SelectVehicle();
    // Closes the offer and hides the player on foot, then the same switch.
    void SelectVehicleOnVideo();
    // Timed call of the switch: the offered vehicle's body becomes dynamic.
    void DeactiveRigidbody();

    static void ResetStatics();
};

}  // namespace trackbed::game
