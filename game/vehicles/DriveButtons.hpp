// Lets the keyboard press the on-screen drive buttons: W/Up race, S/Down brake, A/Left left, D/Right
// right, F nitro. A key going down sets the button's is-pressed flag and a key going up clears it; held
// keys change nothing, so a finger on the on-screen button keeps working while no key is used.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/vehicle_settings.hpp"
#include "engine/ui/drive_controls.hpp"

namespace trackbed::game {

class DriveButtons : public engine::Component {
  public:
    engine::Ref<engine::ui::DriveButton> raceButton;
    engine::Ref<engine::ui::DriveButton> brakeButton;
    engine::Ref<engine::ui::DriveButton> leftButton;
    engine::Ref<engine::ui::DriveButton> rightButton;
    engine::Ref<engine::ui::DriveButton> nitroButton;
    engine::Ref<engine::physics::VehicleSettings> settings;  // kept for the scene; not used

    // Without an input service (no keyboard) the buttons are left alone.
    void update() override;
};

}  // namespace trackbed::game
