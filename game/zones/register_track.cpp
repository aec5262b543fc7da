/*
 * Makes the track zones, their counters and the material emitters known to the reflection registry
 * by name. Counters come first, followed by one shared callback that clears their static
 * instances, then the zones, and last the emitter and its pieces.
 */
#include "game/zones/register_track.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/zones/ConcreateMachineController.hpp"
#include "game/zones/DescreaseSand.hpp"
#include "game/zones/IncreaseCement.hpp"
#include "game/zones/IncreaseSand.hpp"
#include "game/zones/ManageTracks.hpp"
#include "game/zones/MaterialEmitter.hpp"
#include "game/zones/MaterialPiece.hpp"
#include "game/zones/RoadRollerScript.hpp"
#include "game/zones/SandFillerScript.hpp"
#include "game/zones/SlabeManger.hpp"
#include "game/zones/WaterCollision.hpp"
#include "game/zones/WaterFiller.hpp"

namespace trackbed::game::zones {

void register_track_types() {
    auto& registry = engine::reflect::Registry::instance();

    // These three register through their own static Register(), so their fields are not spelled
    // out here.
    SandFillerScript::Register("SandFillerScript");
    RoadRollerScript::Register("RoadRollerScript");
    WaterFiller::Register("WaterFiller");
    // The running count fillingsand is registered beside the bar, so it can be reached by name as
    // well.
    registry.add<ConcreateMachineController>("ConcreateMachineController")
        .field("filler", &ConcreateMachineController::filler)
        .field("mesh", &ConcreateMachineController::mesh)
        .field("fillingsand", &ConcreateMachineController::fillingsand)
        .op("FillingSand", &ConcreateMachineController::FillingSand);
    // offIt is an operation here, so a caller that holds only its name can reach it without
    // including the class.
    registry.add<SlabeManger>("SlabeManger")
        .field("filler", &SlabeManger::filler)
        .field("fillingsand", &SlabeManger::fillingsand)
        .field("animationObject", &SlabeManger::animationObject)
        .field("upperObject", &SlabeManger::upperObject)
        .op("FillingSand", &SlabeManger::FillingSand)
        .op("offIt", &SlabeManger::offIt);
    // One callback serves all five counters. A further counter with a static Instance must be
    // added here as well as registered above, or its reference is not cleared with the others.
    engine::register_process_state("track counters", [] {
        SandFillerScript::Instance = nullptr;
        RoadRollerScript::Instance = nullptr;
        // WaterCollision tests this reference before it counts, so after the reset water entering
        // a zone counts nothing until a WaterFiller starts.
        WaterFiller::Instance = nullptr;
        ConcreateMachineController::Instance = nullptr;
        SlabeManger::Instance = nullptr;
    });

    // Registered by name alone, with no fields or operations to set or call.
    registry.add<IncreaseSand>("IncreaseSand");
    registry.add<IncreaseCement>("IncreaseCement");
    registry.add<DescreaseSand>("DescreaseSand");
    // sandMaterial is not listed because start() takes it from the zone's second child and would
    // overwrite a value set earlier.
    registry.add<WaterCollision>("WaterCollision").op("SetMaterialAphla", &WaterCollision::SetMaterialAphla);
    registry.add<ManageTracks>("ManageTracks");

    // Each field takes its type from the member pointer, so changing a member's type in the class
    // changes the registered field without an edit here.
    registry.add<MaterialEmitter>("MaterialEmitter")
        .field("piece", &MaterialEmitter::piece)
        .field("spout", &MaterialEmitter::spout)
        .field("offset", &MaterialEmitter::offset)
        .field("control", &MaterialEmitter::control)
        .field("threshold", &MaterialEmitter::threshold)
        .field("part", &MaterialEmitter::part)
        .field("min_angle", &MaterialEmitter::min_angle)
        .field("rate", &MaterialEmitter::rate)
        .field("speed", &MaterialEmitter::speed)
        .field("spread", &MaterialEmitter::spread)
        .field("max_alive", &MaterialEmitter::max_alive)
        .field("panel", &MaterialEmitter::panel);
    registry.add<MaterialPiece>("MaterialPiece")
        .field("lifetime", &MaterialPiece::lifetime)
        .field("rest_speed", &MaterialPiece::rest_speed)
        .field("rest_seconds", &MaterialPiece::rest_seconds);
}

}  // namespace trackbed::game::zones
