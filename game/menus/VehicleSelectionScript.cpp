// The garage.
//
// Index: [opening and browsing] [buying] [choosing and unlocking] [cash]
#include "game/menus/VehicleSelectionScript.hpp"

#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/menus/MessageCard.hpp"
#include "game/menus/filled.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"
#include "game/progress/ScreenHistory.hpp"
#include "game/progress/Shown.hpp"
#include "game/progress/TestDrive.hpp"

namespace trackbed::game {

// Static, so it keeps its value after the garage object is gone. awake sets it back to 0 and
// VehicleStatus copies each newly shown index into it, while buying and choosing work from
// currentCar.
int VehicleSelectionScript::currentVehicle = 0;
engine::Ref<VehicleSelectionScript> VehicleSelectionScript::instance;

namespace {
// A reference that yields no text is skipped, so a scene may leave a label unassigned.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (auto* t = text.get()) t->text = std::move(value);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] opening and browsing
// ---------------------------------------------------------------------------------------------
void VehicleSelectionScript::awake() {
    instance = this;
    TestDrive::End();  // back in the garage: whatever was on test has been given back
    auto& store = world().prefs();
    TestDrive::PutBackChoice(store, std::nullopt);  // a test drive cut short by a kill on its way out
    store.set_int(ProgressKeys::SelectedVehicle, ChoiceOnOpening());
    currentCar = 0;
    currentVehicle = 0;
    world().time().time_scale = 1.0f;

    for (const auto& v : Vehicles) SetObjectShown(v, false);
    if (!Vehicles.empty()) {
        SetObjectShown(Vehicles[0], true);
        // The name follows the shown vehicle from the start, as it does while browsing.
        if (const auto* v = Vehicles[0].get()) SetText(vehicleName, v->name());
    }
    SetPropertiesValue(0);
    shownCash_ = store.get_int(ProgressKeys::Cash, 0);
    SetText(cashText, " " + std::to_string(shownCash_));
    store.set_int(ProgressKeys::VehicleStatusKey(0), 1);
    ShowPrice("");
    ShowOffers();
}

void VehicleSelectionScript::start() {
    if (const std::optional<int> tested = TestDrive::TakeFinished()) OfferAfterTestDrive(*tested);
}

// Back from a test drive whose time ran out: the garage shows that vehicle (not the dump truck) and asks
// whether to buy it; BUY takes the usual purchase path, with its not-enough-cash answer.
void VehicleSelectionScript::OfferAfterTestDrive(int vehicle) {
    if (vehicle <= 0 || static_cast<std::size_t>(vehicle) >= Vehicles.size()) return;
    Browse(vehicle);
    const std::optional<int> price = PriceOf(vehicle);
    const engine::GameObject* shown = Vehicles[static_cast<std::size_t>(vehicle)].get();
    if (Owned(vehicle) || !price || !shown) return;
    std::string name = shown->name();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    engine::Ref<VehicleSelectionScript> self = this;
    MessageCard::Show(world(), "Test drive over: buy the " + name + " for " + std::to_string(*price) + "?",
                      {{"BUY",
                        [self] {
                            if (VehicleSelectionScript* garage = self.get()) garage->BuyButtonClicked();
                        }},
                       {"NOT NOW", {}}});
}

// Opening the garage stores the crane (1) until the player chooses. Stored while the crane was still
// locked, it let the player leave by BACK and drive the crane in free roam from the level selection:
// then the earlier choice stays when it is an owned vehicle, and the dump truck (0) is stored otherwise.
int VehicleSelectionScript::ChoiceOnOpening() const {
    if (Owned(1)) return 1;
    const int stored = world().prefs().get_int(ProgressKeys::SelectedVehicle, 0);
    // With the crane locked, a stored 3 stays 3 if vehicle 3 is owned and becomes 0 if it is not.
    // A stored 1 fails Owned and gives 0, and an index such as 9 is refused by the range test
    // before Owned is asked.
    return stored > 0 && stored <= kLastVehicle && Owned(stored) ? stored : 0;
}

// A missing entry reads 0, so a vehicle counts as locked until something stores exactly 1 for it.
bool VehicleSelectionScript::Owned(int n) const {
    return n == 0 || world().prefs().get_int(ProgressKeys::VehicleStatusKey(n), 0) == 1;
}

void VehicleSelectionScript::update() {
    SetObjectShown(right, currentCar != kLastVehicle);
    SetObjectShown(left, currentCar != 0);
    // The store, the lucky wheel or a second window may change the cash while the garage shows.
    const int cash = world().prefs().get_int(ProgressKeys::Cash, 0);
    if (cash != shownCash_) {
        shownCash_ = cash;
        SetText(cashText, std::to_string(cash));
    }
}

void VehicleSelectionScript::LeftClicked() {
    Browse(currentCar == 0 ? kLastVehicle : currentCar - 1);
}

void VehicleSelectionScript::RightClicked() {
    Browse(currentCar == kLastVehicle ? 0 : currentCar + 1);
}

void VehicleSelectionScript::Browse(int to) {
    currentCar = to;
    for (const auto& v : Vehicles) SetObjectShown(v, false);
    ShowOffers();
    const engine::GameObject* shown = nullptr;
    if (static_cast<std::size_t>(currentCar) < Vehicles.size()) {
        SetObjectShown(Vehicles[static_cast<std::size_t>(currentCar)], true);
        shown = Vehicles[static_cast<std::size_t>(currentCar)].get();
    }
    VehicleStatus(currentCar);
    // Both directions name the vehicle: browsing right used to leave the previous vehicle's name up.
    if (shown) SetText(vehicleName, shown->name());
    SetPropertiesValue(currentCar);
}

// The video unlock belongs to the crane and the test drive to the transporter, and only while they are
// not owned: once owned, a second video would pay nothing and a test drive would drive what is the
// player's anyway.
void VehicleSelectionScript::ShowOffers() {
    SetObjectShown(unlockvechileButtonVideo, currentCar == 1 && !Owned(1));
    SetObjectShown(testDriveButton, currentCar == 2 && !Owned(2));
}

// An index without values leaves the bars as they are. Otherwise bars and values are paired up to
// the shorter list: with 3 bars and 2 values, the third bar is not restarted and keeps its earlier
// target.
void VehicleSelectionScript::SetPropertiesValue(int car) {
    if (car < 0 || static_cast<std::size_t>(car) >= AllVehicleValues.size()) return;
    const std::vector<int>& values = AllVehicleValues[static_cast<std::size_t>(car)].Values;
    for (std::size_t k = 0; k < bars.size() && k < values.size(); ++k)
        if (engine::GameObject* bar = bars[k].get())
            if (auto* growth = bar->get_component<filled>()) growth->SetEndpoint(values[k]);
}

// Puts the purchase state on screen for one vehicle. BuyButton and buyButton are two separate
// objects whose names differ only in the first letter's case, and both have to be switched
// together here.
void VehicleSelectionScript::VehicleStatus(int VehicleNumber) {
    currentVehicle = VehicleNumber;
    if (Owned(VehicleNumber)) {
        SetObjectShown(BuyButton, false);
        SetObjectShown(buyButton, false);
        SetObjectShown(SelectButton, true);
        ShowPrice("");
        return;
    }
    SetObjectShown(BuyButton, true);
    SetObjectShown(buyButton, true);
    SetObjectShown(SelectButton, false);
    const std::optional<int> price = PriceOf(VehicleNumber);
    // A price of 2500 shows as "2500$"; a vehicle without a price shows an empty text rather than
    // a 0.
    ShowPrice(price ? std::to_string(*price) + "$" : "");
}

void VehicleSelectionScript::ShowPrice(const std::string& price) {
    SetText(VehiclePriceText, price);
}

// Prices start at vehicle 1, so vehicle 3 reads entry 2. With 4 prices, vehicle 4 reads the last
// entry and vehicle 5 is logged and has none. Callers must handle the empty result, which
// BuyButtonClicked and YesButtonClickedBuyDialog do by changing nothing.
std::optional<int> VehicleSelectionScript::PriceOf(int n) const {
    // Vehicle 0 is owned from the start and has no price entry, so this case is not logged as an
    // error.
    if (n <= 0) return std::nullopt;
    if (static_cast<std::size_t>(n) > VehiclePrices.size()) {
        engine::Log::error("VehicleSelectionScript: " + game_object().path() + " has " +
                           std::to_string(VehiclePrices.size()) + " VehiclePrices and none for vehicle " +
                           std::to_string(n));
        return std::nullopt;
    }
    return VehiclePrices[static_cast<std::size_t>(n) - 1];
}

// ---------------------------------------------------------------------------------------------
// [SECTION] buying
// ---------------------------------------------------------------------------------------------
void VehicleSelectionScript::BuyButtonClicked() {
    const std::optional<int> price = PriceOf(currentCar);
    if (!price) return;
    if (world().prefs().get_int(ProgressKeys::Cash, 0) < *price) {
        SetObjectShown(NotEnoughCashDialog, true);
    } else {
        SetObjectShown(BuyDialog, true);
        SetObjectShown(buyButton, true);
    }
}

void VehicleSelectionScript::OkButtonNotEnoughCash() {
    SetObjectShown(NotEnoughCashDialog, false);
    SetObjectShown(BuyButton, true);
}

void VehicleSelectionScript::NoButtonClickedBuyDialog() {
    SetObjectShown(BuyDialog, false);
    SetObjectShown(BuyButton, true);
}

void VehicleSelectionScript::YesButtonClickedBuyDialog() {
    const std::optional<int> price = PriceOf(currentCar);
    if (!price) return;
    auto& store = world().prefs();
    // The cash may have changed since the dialog opened (a replay, a second session on the same store):
    // the price is checked again under the store's lock, so a purchase never leaves the balance below 0,
    // and the vehicle and its price land together or not at all.
    bool paid = false;
    store.change([&](engine::prefs::Store::Batch& batch) {
        if (batch.get_int(ProgressKeys::Cash, 0) < *price) return;
        batch.set_int(ProgressKeys::VehicleStatusKey(currentCar), 1);
        batch.add_int(ProgressKeys::Cash, -*price);
        paid = true;
    });
    if (!paid) {
        engine::Log::info("YesButtonClickedBuyDialog: the cash no longer covers the price");
        SetObjectShown(BuyDialog, false);
        SetObjectShown(NotEnoughCashDialog, true);
        return;
    }
    SetObjectShown(BuyDialog, false);
    SetObjectShown(buyButton, false);
    shownCash_ = store.get_int(ProgressKeys::Cash, 0);
    SetText(cashText, std::to_string(shownCash_));
    ShowPrice("");
    SetObjectShown(SelectButton, true);
    SetObjectShown(buyButton, false);
    SetObjectShown(BuyButton, false);
    ShowOffers();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] choosing and unlocking
// ---------------------------------------------------------------------------------------------
void VehicleSelectionScript::SelectButtonClicked() {
    // A locked vehicle goes to the purchase dialogs instead of loading, so this route cannot store
    // an unowned choice.
    if (!Owned(currentCar)) {
        BuyButtonClicked();
        return;
    }
    DriveShownVehicle();
}

// Makes no ownership check; that is left to the callers. SelectButtonClicked tests Owned first,
// ReadyForUnlockVehicleOnVideo stores ownership first, and ReadyFortestDrive skips it on purpose
// because the drive is a loan.
void VehicleSelectionScript::DriveShownVehicle() {
    world().prefs().set_int(ProgressKeys::SelectedVehicle, currentCar);
    SetObjectShown(Loading, true);
    // The call is made by name, so the string must change along with the method LoadNextScene. The
    // delay gives the loading screen shown above time to be seen before the scene is replaced.
    invoke("LoadNextScene", kLoadDelay);
}

void VehicleSelectionScript::ReadyFortestDrive() {
    const int replaced = world().prefs().get_int(ProgressKeys::SelectedVehicle, 0);
    TestDrive::Begin(currentCar, replaced);
    ShowPrice("");
    SetObjectShown(SelectButton, true);
    SetObjectShown(buyButton, false);
    SetObjectShown(BuyButton, false);
    TestDrive::StoreChoice(world().prefs(), currentCar, replaced);
    SetObjectShown(Loading, true);
    invoke("LoadNextScene", kLoadDelay);
}

// Unlocks whichever vehicle is shown when the grant arrives, then leaves for free roam at once.
// The status is stored before DriveShownVehicle so that the stored choice is already an owned
// vehicle. No cash is taken.
void VehicleSelectionScript::ReadyForUnlockVehicleOnVideo() {
    SetObjectShown(BuyDialog, false);
    SetObjectShown(buyButton, false);
    auto& store = world().prefs();
    store.set_int(ProgressKeys::VehicleStatusKey(currentCar), 1);
    ShowPrice("");
    SetObjectShown(SelectButton, true);
    SetObjectShown(BuyButton, false);
    DriveShownVehicle();
    engine::Log::info("Unlcock video on vehicle " +
                      std::to_string(store.get_int(ProgressKeys::VehicleStatusKey(currentCar), 1)));
}

void VehicleSelectionScript::UnlockCraneVehicle() {
    world().prefs().set_int(ProgressKeys::VehicleStatusKey(1), 1);
    ShowPrice("");
    SetObjectShown(SelectButton, true);
    SetObjectShown(BuyButton, false);
    SetObjectShown(buyButton, false);
    ShowOffers();
}

void VehicleSelectionScript::LoadNextScene() {
    world().load_scene(SceneNames::FreeMode);
}

// Back to the screen the garage was opened from (the main menu or the level selection); the level
// selection when the garage is where the game started.
void VehicleSelectionScript::BackButtonClicked() {
    ScreenHistory::GoBack(world(), SceneNames::LevelSelection);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] cash
// ---------------------------------------------------------------------------------------------
void VehicleSelectionScript::AddCashOnRewardedVideo() {
    shownCash_ = world().prefs().add_int(ProgressKeys::Cash, kVideoCash);
    SetText(cashText, std::to_string(shownCash_));
}

void VehicleSelectionScript::ShowRewardedVideo() {}

}  // namespace trackbed::game
