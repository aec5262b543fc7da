/*
 * Publishes the free-roam components to the reflection registry by name, together with the fields
 * and operations that may be reached by name. Classes that keep static state also register a
 * callback that clears it, because statics belong to the process and not to a component.
 * Everything happens in one function, which chains the fields and operations onto the entry just
 * added for their type.
 */
#include "game/freemode/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/freemode/BucketScriptFreeMode.hpp"
#include "game/freemode/ControlsCardFreeMode.hpp"
#include "game/freemode/CraneScriptFreeMode.hpp"
#include "game/freemode/DiggerScriptFreeMode.hpp"
#include "game/freemode/ForkLifterFreeMode.hpp"
#include "game/freemode/FreeModeScript.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/freemode/MudScriptFreeMode.hpp"
#include "game/freemode/SelectVehicle.hpp"
#include "game/freemode/TransporterTuckScriptFreeMode.hpp"
#include "game/freemode/TuckScriptFreeMode.hpp"

namespace trackbed::game::freemode {

// The strings are separate from the C++ identifiers: renaming a member leaves its registered name
// as it was, and editing a string changes the name by which it is looked up. Spellings such as
// "Dialouge" therefore have to stay in step with whatever refers to them.
void register_types() {
    auto& registry = engine::reflect::Registry::instance();

    using G = GamePlayScriptFreeMode;
    // Operations are listed apart from fields because they are methods to be called by name; a
    // method left out here cannot be reached through this entry.
    registry.add<G>("GamePlayScriptFreeMode")
        .field("Controls", &G::Controls)
        .field("PauseDialouge", &G::PauseDialouge)
        .field("TruckControls", &G::TruckControls)
        .field("CraneControls", &G::CraneControls)
        .field("LifterControls", &G::LifterControls)
        .field("DiggerControls", &G::DiggerControls)
        .field("Loading", &G::Loading)
        .field("Env", &G::Env)
        .field("NoCashimage", &G::NoCashimage)
        .field("TimeText", &G::TimeText)
        .field("TimeUpDialouge", &G::TimeUpDialouge)
        .field("Vehicles", &G::Vehicles)
        .field("CarCamera", &G::CarCamera)
        .op("HideAllControls", &G::HideAllControls)
        .op("DriveVehicleOnVideo", &G::DriveVehicleOnVideo)
        .op("Add10Minutes", &G::Add10Minutes)
        .op("ShowRewardedAd", &G::ShowRewardedAd)
        .op("pausebuttonclicked", &G::pausebuttonclicked)
        .op("ResumeGame", &G::ResumeGame)
        .op("RestartClicked", &G::RestartClicked)
        .op("HomeClicked", &G::HomeClicked);
    // These statics outlive the component that set them. Without the reset, a true GameStart or
    // GameComplete would carry over from an earlier run of the scene.
    engine::register_process_state("GamePlayScriptFreeMode", [] {
        G::instance.reset();
        G::GameStart = false;
        G::GameComplete = false;
    });

    registry.add<ControlsCardFreeMode>("ControlsCardFreeMode")
        .field("kind", &ControlsCardFreeMode::kind)
        .field("text", &ControlsCardFreeMode::text);

    // The "SelectVehicle" operation is a method of this class, not to be confused with the zone
    // component registered under the same name below.
    registry.add<FreeModeScript>("FreeModeScript")
        .field("PlayerControls", &FreeModeScript::PlayerControls)
        .field("VehicleControls", &FreeModeScript::VehicleControls)
        .field("Cam1", &FreeModeScript::Cam1)
        .field("Cam2", &FreeModeScript::Cam2)
        .field("Player", &FreeModeScript::Player)
        .field("CashText", &FreeModeScript::CashText)
        .field("Dialouge", &FreeModeScript::Dialouge)
        .op("SelectVehicle", &FreeModeScript::SelectVehicle)
        .op("SelectVehicleOnVideo", &FreeModeScript::SelectVehicleOnVideo)
        .op("DeactiveRigidbody", &FreeModeScript::DeactiveRigidbody);
    // The zones write the price, vehicle and control set on offer into statics of FreeModeScript,
    // so the state to clear belongs to this class and the zone type registers no reset.
    engine::register_process_state("FreeModeScript", [] { FreeModeScript::ResetStatics(); });

    // The trigger handlers are not listed as operations: they are overrides of the component's own
    // virtual methods and need no lookup by name.
    registry.add<SelectVehicle>("SelectVehicle")
        .field("Price", &SelectVehicle::Price)
        .field("VehicleName", &SelectVehicle::VehicleName)
        .field("PriceText", &SelectVehicle::PriceText)
        .field("VehicleNameText", &SelectVehicle::VehicleNameText)
        .field("Dialouge", &SelectVehicle::Dialouge)
        .field("Vehicle", &SelectVehicle::Vehicle)
        .field("VehicleControls", &SelectVehicle::VehicleControls);

    registry.add<CraneScriptFreeMode>("CraneScriptFreeMode")
        .field("CraneCenter", &CraneScriptFreeMode::CraneCenter)
        .field("Arm1", &CraneScriptFreeMode::Arm1)
        .field("Arm2", &CraneScriptFreeMode::Arm2)
        .field("CraneHand", &CraneScriptFreeMode::CraneHand);
    // The class clears its own statics here, so one added to it later has to be covered in
    // ResetStatics.
    engine::register_process_state("CraneScriptFreeMode", [] { CraneScriptFreeMode::ResetStatics(); });

    registry.add<DiggerScriptFreeMode>("DiggerScriptFreeMode")
        .field("truckBackSide", &DiggerScriptFreeMode::truckBackSide)
        .field("TruckGate", &DiggerScriptFreeMode::TruckGate)
        .field("min", &DiggerScriptFreeMode::min)
        .field("max", &DiggerScriptFreeMode::max)
        .field("sandParticles", &DiggerScriptFreeMode::sandParticles);
    engine::register_process_state("DiggerScriptFreeMode", [] { DiggerScriptFreeMode::instance = nullptr; });

    registry.add<BucketScriptFreeMode>("BucketScriptFreeMode")
        .field("sandParticles", &BucketScriptFreeMode::sandParticles);

    registry.add<TuckScriptFreeMode>("TuckScriptFreeMode")
        .field("truckBackSide", &TuckScriptFreeMode::truckBackSide)
        .field("TruckGate", &TuckScriptFreeMode::TruckGate)
        .field("min", &TuckScriptFreeMode::min)
        .field("max", &TuckScriptFreeMode::max);

    // Registering min and max lets a particular truck carry its own gate range in place of the
    // header's 0 and 80.
    registry.add<TransporterTuckScriptFreeMode>("TransporterTuckScriptFreeMode")
        .field("TruckGate", &TransporterTuckScriptFreeMode::TruckGate)
        .field("min", &TransporterTuckScriptFreeMode::min)
        .field("max", &TransporterTuckScriptFreeMode::max);

    registry.add<MudScriptFreeMode>("MudScriptFreeMode")
        .field("trailObj", &MudScriptFreeMode::trailObj)
        .field("rb", &MudScriptFreeMode::rb)
        .field("particles", &MudScriptFreeMode::particles);

    registry.add<ForkLifterFreeMode>("ForkLifterFreeMode")
        .field("FrontLifter", &ForkLifterFreeMode::FrontLifter);
}

}  // namespace trackbed::game::freemode
