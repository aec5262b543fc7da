/*
 * Binds the station missions' component types to the names used in content, with the fields
 * content may set and the operations that can be called by name. The two managers share one
 * template because their common fields live in DeliveryManager. A type with a static instance also
 * gets a callback that nulls it, registered beside the type.
 */
#include "game/zones/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/zones/CrateManager.hpp"
#include "game/zones/CrateScript.hpp"
#include "game/zones/DiggerFiller.hpp"
#include "game/zones/EnanleDustEffect.hpp"
#include "game/zones/MudScript.hpp"
#include "game/zones/SandScript.hpp"
#include "game/zones/StonesScript.hpp"
#include "game/zones/TrainTrigger.hpp"
#include "game/zones/VehicleManagerScript.hpp"
#include "game/zones/VehiclePark.hpp"

namespace trackbed::game::zones {

namespace {
// The two managers' shared fields, written the same in content.
template <class T>
void manager_fields(engine::reflect::TypeBuilder<T> b) {
    // &DeliveryManager::ParkingPositions has the type of a member pointer of the base, so the cast
    // turns it into one of T, which works only for a T derived from DeliveryManager. ShowText is
    // taken from T itself, as VehicleManagerScript declares its own.
    b.field("ParkingPositions", static_cast<std::vector<engine::Ref<engine::GameObject>> T::*>(
                                    &DeliveryManager::ParkingPositions))
        .field("objText", static_cast<engine::Ref<engine::ui::Text> T::*>(&DeliveryManager::objText))
        .op("ShowText", &T::ShowText);
}
}  // namespace

void register_types() {
    auto& registry = engine::reflect::Registry::instance();

    DiggerFiller::Register("DiggerFiller");
    // The static Instance outlives the scene object that set it, hence the callback to clear it.
    engine::register_process_state("DiggerFiller", [] { DiggerFiller::Instance = nullptr; });

    registry.add<StonesScript>("StonesScript").field("filler", &StonesScript::filler);

    // SandScript::Tip passes "HideSand" and "fillar" to the tweens as strings, so these operation
    // names must stay equal to the strings used there. The progress flags halfFill and
    // completeFill are not exposed as fields.
    registry.add<SandScript>("SandScript")
        .field("filler", &SandScript::filler)
        .field("sandParticles", &SandScript::sandParticles)
        .field("SandObject", &SandScript::SandObject)
        .field("sandrendrer", &SandScript::sandrendrer)
        .field("halfPileScale", &SandScript::halfPileScale)
        .field("fullPileScale", &SandScript::fullPileScale)
        .op("HideSand", &SandScript::HideSand)
        .op("fillar", &SandScript::fillar);

    registry.add<CrateScript>("CrateScript").field("filler", &CrateScript::filler);
    manager_fields(registry.add<CrateManager>("CrateManager"));
    engine::register_process_state("CrateManager", [] { CrateManager::instance = nullptr; });

    registry.add<VehiclePark>("VehiclePark")
        .field("filler", &VehiclePark::filler)
        .field("SecondCar", &VehiclePark::SecondCar)
        .field("controller", &VehiclePark::controller);
    manager_fields(registry.add<VehicleManagerScript>("VehicleManagerScript"));
    engine::register_process_state("VehicleManagerScript", [] { VehicleManagerScript::instance = nullptr; });

    registry.add<TrainTrigger>("TrainTrigger").field("filler", &TrainTrigger::filler);

    registry.add<MudScript>("MudScript")
        .field("trailObj", &MudScript::trailObj)
        .field("filler", &MudScript::filler)
        .field("rb", &MudScript::rb)
        .field("particles", &MudScript::particles);

    registry.add<EnanleDustEffect>("EnanleDustEffect").field("objectEnable", &EnanleDustEffect::objectEnable);
}

}  // namespace trackbed::game::zones
