/*
 * Publishes the garage and store components to the shared registry, each under a string name with
 * member pointers for its fields and operations. Static members belong to no single component, so
 * they stay out of those lists. The three classes whose statics matter here each pass a callable
 * instead, which puts them back to empty or zero when it is run.
 */
#include "game/menus/register_garage.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/menus/SceneLink.hpp"
#include "game/menus/StoreScript.hpp"
#include "game/menus/TurningStand.hpp"
#include "game/menus/VehicleManager.hpp"
#include "game/menus/VehicleSelectionScript.hpp"
#include "game/menus/filled.hpp"

namespace trackbed::game::menus {

void register_garage_types() {
    auto& registry = engine::reflect::Registry::instance();

    using V = VehicleSelectionScript;
    // BuyButton and buyButton are two different fields, so lookups must respect case. The lists do
    // not share one index either: vehicle 3 has its price in VehiclePrices entry 2, because
    // vehicle 0 has no price, but its model and its property values in entry 3 of Vehicles and
    // AllVehicleValues.
    registry.add<V>("VehicleSelectionScript")
        .field("cashText", &V::cashText)
        .field("vehicleName", &V::vehicleName)
        .field("VehiclePriceText", &V::VehiclePriceText)
        .field("BuyButton", &V::BuyButton)
        .field("SelectButton", &V::SelectButton)
        .field("BuyDialog", &V::BuyDialog)
        .field("NotEnoughCashDialog", &V::NotEnoughCashDialog)
        .field("VideoButton", &V::VideoButton)
        .field("Loading", &V::Loading)
        .field("testDriveButton", &V::testDriveButton)
        .field("unlockvechileButtonVideo", &V::unlockvechileButtonVideo)
        .field("right", &V::right)
        .field("left", &V::left)
        .field("buyButton", &V::buyButton)
        .field("VehiclePrices", &V::VehiclePrices)
        .field("bars", &V::bars)
        .field("Vehicles", &V::Vehicles)
        .field("AllVehicleValues", &V::AllVehicleValues)
        .op("LeftClicked", &V::LeftClicked)
        .op("RightClicked", &V::RightClicked)
        .op("BuyButtonClicked", &V::BuyButtonClicked)
        .op("YesButtonClickedBuyDialog", &V::YesButtonClickedBuyDialog)
        .op("NoButtonClickedBuyDialog", &V::NoButtonClickedBuyDialog)
        .op("OkButtonNotEnoughCash", &V::OkButtonNotEnoughCash)
        .op("SelectButtonClicked", &V::SelectButtonClicked)
        .op("ReadyFortestDrive", &V::ReadyFortestDrive)
        .op("ReadyForUnlockVehicleOnVideo", &V::ReadyForUnlockVehicleOnVideo)
        .op("UnlockCraneVehicle", &V::UnlockCraneVehicle)
        .op("AddCashOnRewardedVideo", &V::AddCashOnRewardedVideo)
        .op("ShowRewardedVideo", &V::ShowRewardedVideo)
        .op("BackButtonClicked", &V::BackButtonClicked)
        .op("LoadNextScene", &V::LoadNextScene)
        .op("SetPropertiesValue", &V::SetPropertiesValue)
        .op("VehicleStatus", &V::VehicleStatus);
    // Both statics go back together, so no index is left over from a garage that is gone. Zero is
    // a valid index: it is the vehicle that always counts as owned.
    engine::register_process_state("VehicleSelectionScript", [] {
        V::instance.reset();
        V::currentVehicle = 0;
    });

    registry.add<filled>("filled")
        .field("endpoint", &filled::endpoint)
        .field("image", &filled::image)
        .op("SetEndpoint", &filled::SetEndpoint);

    registry.add<VehicleManager>("VehicleManager");
    // The two selections are cleared in one callable, so neither keeps referring to an object
    // after the other has been emptied.
    engine::register_process_state("VehicleManager", [] {
        VehicleManager::CurrentSelected = nullptr;
        VehicleManager::SelectedCar = nullptr;
    });

    registry.add<SceneLink>("SceneLink")
        .field("Fallback", &SceneLink::Fallback)
        .op("Open", &SceneLink::Open)
        .op("Back", &SceneLink::Back);

    registry.add<TurningStand>("TurningStand").field("degreesPerSecond", &TurningStand::degreesPerSecond);

    registry.add<StoreScript>("StoreScript")
        .field("numberOfvideo", &StoreScript::numberOfvideo)
        .field("reward", &StoreScript::reward)
        .field("watchvideoCount", &StoreScript::watchvideoCount)
        .field("rewardText", &StoreScript::rewardText)
        .field("money", &StoreScript::money)
        .field("cashtext", &StoreScript::cashtext)
        .field("erroPanel", &StoreScript::erroPanel)
        .op("ShowRewardedAd", &StoreScript::ShowRewardedAd)
        .op("WatchStatus", &StoreScript::WatchStatus)
        .op("UpdateCashText", &StoreScript::UpdateCashText);
    // Only the instance is reset here; the values registered as fields above belong to each
    // StoreScript component and go with it.
    engine::register_process_state("StoreScript", [] { StoreScript::instance.reset(); });
}

}  // namespace trackbed::game::menus
