/*
 * Makes the vehicle components known to the reflection registry: each type is added under a string
 * name, with its fields and callable methods bound by member pointer. Along the way it declares
 * the vehicle sounds and registers reset functions for state held in statics, which outlives the
 * components that use it.
 */
#include "game/vehicles/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/vehicles/AnimationOffSet.hpp"
#include "game/vehicles/BucketScript.hpp"
#include "game/vehicles/CameraViewKey.hpp"
#include "game/vehicles/ChainHandler.hpp"
#include "game/vehicles/CraneScript.hpp"
#include "game/vehicles/DiggerScript.hpp"
#include "game/vehicles/DriveButtons.hpp"
#include "game/vehicles/Enviroment.hpp"
#include "game/vehicles/ForkLifter.hpp"
#include "game/vehicles/KeyHelp.hpp"
#include "game/vehicles/PlayerControlScript.hpp"
#include "game/vehicles/RailBound.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "game/vehicles/SliderKeys.hpp"
#include "game/vehicles/TransporterTuckScript.hpp"
#include "game/vehicles/TuckScript.hpp"
#include "game/vehicles/TuckScript1.hpp"
#include "game/vehicles/VehicleClips.hpp"
#include "game/vehicles/WheelRotationScript.hpp"

namespace trackbed::game::vehicles {

// The strings are independent of the C++ identifiers: renaming a member does not change its
// registered name, so whatever refers to the old string keeps working only while the string stays
// the same.
void register_types() {
    auto& registry = engine::reflect::Registry::instance();
    // The clips are meant to be declared once per process, so this function should also run once.
    DeclareVehicleClips();

    registry.add<CraneScript>("CraneScript")
        .field("CraneCenter", &CraneScript::CraneCenter)
        .field("Arm1", &CraneScript::Arm1)
        .field("Arm2", &CraneScript::Arm2)
        .field("CraneHand", &CraneScript::CraneHand)
        .field("filler", &CraneScript::filler);
    // Destroying a component does not clear its class's statics, so they need a reset of their
    // own.
    engine::register_process_state("CraneScript", [] { CraneScript::ResetStatics(); });

    registry.add<DiggerScript>("DiggerScript")
        .field("truckBackSide", &DiggerScript::truckBackSide)
        .field("TruckGate", &DiggerScript::TruckGate)
        .field("filler", &DiggerScript::filler)
        .field("min", &DiggerScript::min)
        .field("max", &DiggerScript::max)
        .field("sandParticles", &DiggerScript::sandParticles);
    // Clears the static `instance`, so a fresh run in the same process does not begin with the
    // value left by the run before.
    engine::register_process_state("DiggerScript", [] { DiggerScript::instance = nullptr; });

    registry.add<BucketScript>("BucketScript").field("sandParticles", &BucketScript::sandParticles);

    // `SecondObj` decides what parking does: left unset, on_trigger_stay returns before Settle, so
    // the truck is neither frozen nor switched off. The private `ispark` is not registered, as the
    // trigger steps set and clear it while playing.
    registry.add<TuckScript>("TuckScript")
        .field("truckBackSide", &TuckScript::truckBackSide)
        .field("TruckGate", &TuckScript::TruckGate)
        .field("SecondObj", &TuckScript::SecondObj)
        .field("filler", &TuckScript::filler)
        .field("min", &TuckScript::min)
        .field("max", &TuckScript::max);

    // The same fields as TuckScript except `SecondObj`, since parking this truck completes the
    // mission instead of opening a next stage.
    registry.add<TuckScript1>("TuckScript1")
        .field("truckBackSide", &TuckScript1::truckBackSide)
        .field("TruckGate", &TuckScript1::TruckGate)
        .field("filler", &TuckScript1::filler)
        .field("min", &TuckScript1::min)
        .field("max", &TuckScript1::max);

    // Has no bed field, only the gate. `min` and `max` start at 0 and 80 degrees from the class's
    // own initialisers.
    registry.add<TransporterTuckScript>("TransporterTuckScript")
        .field("TruckGate", &TransporterTuckScript::TruckGate)
        .field("filler", &TransporterTuckScript::filler)
        .field("min", &TransporterTuckScript::min)
        .field("max", &TransporterTuckScript::max);

    registry.add<ForkLifter>("ForkLifter")
        .field("FrontLifter", &ForkLifter::FrontLifter)
        .field("filler", &ForkLifter::filler);

    // Fields and ops go in pairs by number: a slider's change event must call the op of the field
    // that holds it. If the slider in `slider3` called Slider4Value, `slider4` would be copied and
    // Slider3Val would stay as it was. The ten static values are not registered, because they
    // belong to the process and not to a component.
    registry.add<SliderHandler>("SliderHandler")
        .field("slider1", &SliderHandler::slider1)
        .field("slider2", &SliderHandler::slider2)
        .field("slider3", &SliderHandler::slider3)
        .field("slider4", &SliderHandler::slider4)
        .field("slider5", &SliderHandler::slider5)
        .field("slider6", &SliderHandler::slider6)
        .field("slider7", &SliderHandler::slider7)
        .field("slider8", &SliderHandler::slider8)
        .field("slider9", &SliderHandler::slider9)
        .field("slider10", &SliderHandler::slider10)
        .op("Slider1Value", &SliderHandler::Slider1Value)
        .op("Slider2Value", &SliderHandler::Slider2Value)
        .op("Slider3Value", &SliderHandler::Slider3Value)
        .op("Slider4Value", &SliderHandler::Slider4Value)
        .op("Slider5Value", &SliderHandler::Slider5Value)
        .op("Slider6Value", &SliderHandler::Slider6Value)
        .op("Slider7Value", &SliderHandler::Slider7Value)
        .op("Slider8Value", &SliderHandler::Slider8Value)
        .op("Slider9Value", &SliderHandler::Slider9Value)
        .op("Slider10Value", &SliderHandler::Slider10Value);
    // Survives scene loads by design; only a fresh run in the same process starts again from 0.
    engine::register_process_state("SliderHandler", [] { SliderHandler::ResetValues(); });

    registry.add<DriveButtons>("DriveButtons")
        .field("raceButton", &DriveButtons::raceButton)
        .field("brakeButton", &DriveButtons::brakeButton)
        .field("leftButton", &DriveButtons::leftButton)
        .field("rightButton", &DriveButtons::rightButton)
        .field("nitroButton", &DriveButtons::nitroButton)
        .field("settings", &DriveButtons::settings);

    // With `controls` unset, SliderKeys writes no labels and moves no part.
    registry.add<SliderKeys>("SliderKeys").field("controls", &SliderKeys::controls);
    // `steering` is a vector, so this one field holds the whole list of controls to hide.
    registry.add<RailBound>("RailBound").field("steering", &RailBound::steering);

    registry.add<CameraViewKey>("CameraViewKey").op("NextView", &CameraViewKey::NextView);
    // `Toggle` is registered as an op so that it can be called by name. The private `holding_` and
    // `scale_before_` are run-time state and stay out of the registry.
    registry.add<KeyHelp>("KeyHelp")
        .field("panel", &KeyHelp::panel)
        .field("text", &KeyHelp::text)
        .op("Toggle", &KeyHelp::Toggle);

    // The string "cantroller" repeats the member's spelling, so correcting one does not correct
    // the other.
    registry.add<ChainHandler>("ChainHandler")
        .field("scrollSpeedmove", &ChainHandler::scrollSpeedmove)
        .field("meshrenderer", &ChainHandler::meshrenderer)
        .field("cantroller", &ChainHandler::cantroller);

    registry.add<AnimationOffSet>("AnimationOffSet")
        .field("scrollSpeedmove", &AnimationOffSet::scrollSpeedmove)
        .field("meshrenderer", &AnimationOffSet::meshrenderer);

    // Registers no field, because its step is a compile-time constant shared by every wheel.
    registry.add<WheelRotationScript>("WheelRotationScript");

    // `rb` is not registered, since start() takes the body from the component's own object. Both
    // registered values default to 0, so an object that sets neither stays still.
    registry.add<PlayerControlScript>("PlayerControlScript")
        .field("speed", &PlayerControlScript::speed)
        .field("turnSpeed", &PlayerControlScript::turnSpeed);

    registry.add<Enviroment>("Enviroment").field("Enviromentprefabs", &Enviroment::Enviromentprefabs);
}

}  // namespace trackbed::game::vehicles
