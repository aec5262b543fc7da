// The garage: browses the six free-roam vehicles (3D models on a turning stand, name, price, property
// bars), buys locked ones with cash, unlocks some by video, and picks the one to drive, which loads free
// roam a second after the loading screen shows. Ownership, cash and the choice live in the store.
//
// Index: fields / opening and browsing / buying / choosing and unlocking / cash.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/VehicleProperties.hpp"

namespace trackbed::game {

class VehicleSelectionScript : public engine::Component {
  public:
    // ---- fields, in the game's declared order ----
    engine::Ref<engine::ui::Text> cashText;
    engine::Ref<engine::ui::Text> vehicleName;
    engine::Ref<engine::ui::Text> VehiclePriceText;  // empty for an owned vehicle
    engine::Ref<engine::GameObject> BuyButton;
    engine::Ref<engine::GameObject> SelectButton;
    engine::Ref<engine::GameObject> BuyDialog;
    engine::Ref<engine::GameObject> NotEnoughCashDialog;
    engine::Ref<engine::GameObject> VideoButton;  // kept for the scene; not used
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> testDriveButton;           // shown only with vehicle 2
    engine::Ref<engine::GameObject> unlockvechileButtonVideo;  // shown only with vehicle 1
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> buyButton;  // a second purchase object, shown with the purchase state
    static int currentVehicle;                  // copy of the shown vehicle's index
    std::vector<int> VehiclePrices;             // the price of vehicle n (1..5) is entry n - 1
    std::vector<engine::Ref<engine::GameObject>> bars;      // each with a `filled`
    std::vector<engine::Ref<engine::GameObject>> Vehicles;  // the models, in vehicle order; names shown
    std::vector<VehicleProperties> AllVehicleValues;        // one per vehicle
    static engine::Ref<VehicleSelectionScript> instance;

    static constexpr int kVideoCash = 500;
    static constexpr int kLastVehicle = 5;     // vehicles 0..5
    static constexpr float kLoadDelay = 1.0f;  // game seconds of the loading screen

    // ---- opening and browsing ----
    void awake() override;   // vehicle 0 shown, "SelectedVehicle" = 1, "Vehicle0Status" = 1, the cash
    void start() override;   // back from a test drive: that vehicle shown, and offered on a card
    void update() override;  // the browse buttons hidden at the ends, the cash as the store has it
    void LeftClicked();
    void RightClicked();
    void SetPropertiesValue(int currentCar);  // restarts the bars towards the vehicle's values
    void VehicleStatus(int VehicleNumber);    // buttons and price for the vehicle

    // ---- buying ----
    void BuyButtonClicked();  // the purchase dialog, or the not-enough-cash one
    void YesButtonClickedBuyDialog();
    void NoButtonClickedBuyDialog();
    void OkButtonNotEnoughCash();

    // ---- choosing and unlocking ----
    void SelectButtonClicked();           // an owned vehicle: drive it; a locked one: the purchase path
    void ReadyFortestDrive();             // drive without owning
    void ReadyForUnlockVehicleOnVideo();  // own and drive (the grant of a video)
    void UnlockCraneVehicle();            // own vehicle 1 (the grant of a video)
    void LoadNextScene();                 // timed call: free roam
    void BackButtonClicked();

    // ---- cash ----
    void AddCashOnRewardedVideo();  // +500 (the grant of a video)
    void ShowRewardedVideo();       // nothing: the scene asks for a video itself

    int CurrentCar() const { return currentCar; }

  private:
    void Browse(int to);
    void ShowOffers();  // UNLOCK FREE and TEST DRIVE, for their vehicle while it is not owned
    void OfferAfterTestDrive(int vehicle);
    void ShowPrice(const std::string& price);
    void DriveShownVehicle();
    // The shown vehicle's price, or none (vehicle 0, or a price the scene does not hold: logged).
    std::optional<int> PriceOf(int n) const;
    bool Owned(int n) const;  // vehicle 0 always; the others when "Vehicle" + n + "Status" reads 1
    int ChoiceOnOpening() const;

    int currentCar = 0;
    int shownCash_ = 0;  // the cash the label shows, so that a change from elsewhere is followed
};

}  // namespace trackbed::game
