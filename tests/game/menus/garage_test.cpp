// The garage through the real Garage scene: opening (never storing a vehicle not owned), browsing at both
// ends with the name following, buying (cash one below and exactly at the price, the price checked again
// at the confirmation), choosing a locked vehicle, the test drive, the two video unlocks, the video cash and
// the growing property bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/menus/VehicleSelectionScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;

const std::string C = "/Canvas";
const std::string kPanel = C + "/Panel";
const std::string kName = kPanel + "/Name";
const std::string kPrice = kPanel + "/Price";
const std::string kBuy = kPanel + "/Buy";
const std::string kSelect = kPanel + "/Select";
const std::string kBuyDialog = C + "/BuyDialog";
const std::string kNoCash = C + "/NotEnoughCash";
const std::string kCash = C + "/CashBox/CashText";

// The garage opened with `cash` in the store (and, where given, vehicle n already owned).
void Open(MenuSim& sim, int cash, int owned = -1) {
    sim.prefs().set_int(keys::Cash, cash);
    if (owned >= 0) sim.prefs().set_int(keys::VehicleStatusKey(owned), 1);
    sim.with_ad_manager("Garage");
    sim.frames(1);
}

void BrowseTo(MenuSim& sim, int n) {
    for (int i = 0; i < n; ++i) {
        sim.click(C + "/Right");
        sim.frames(1);
    }
}

TEST(Garage, AFreshInstallOpensOnTheOwnedDumpTruck) {
    MenuSim sim;
    sim.with_ad_manager("Garage");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(0)), 1);
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 0) << "the crane is not owned yet";
    EXPECT_EQ(sim.text(kCash), " 0");
    EXPECT_EQ(sim.text(kPrice), "");
    EXPECT_EQ(sim.text(kName), "Dump Truck");
    EXPECT_TRUE(sim.shown(kSelect));
    EXPECT_FALSE(sim.shown(kBuy));
    EXPECT_TRUE(sim.shown("/Stand/Turntable/Dump Truck"));
    EXPECT_FALSE(sim.shown("/Stand/Turntable/Crane"));
}

// Opening the garage stores the crane until the player chooses, but only once the crane is owned: the
// stored choice is what free roam drives when it is started from the level selection.
struct OpeningCase {
    const char* name;
    int stored;  // "SelectedVehicle" before (-1: never written)
    std::vector<int> owned;
    int expected;
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class GarageOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(GarageOpening, StoresNoVehicleThePlayerDoesNotOwn) {
    const OpeningCase& c = GetParam();
    MenuSim sim;
    if (c.stored >= 0) sim.prefs().set_int(keys::SelectedVehicle, c.stored);
    for (int n : c.owned) sim.prefs().set_int(keys::VehicleStatusKey(n), 1);
    sim.load_scene("Garage");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GarageOpening,
                         ::testing::Values(OpeningCase{"CraneOwned", 3, {1, 3}, 1},
                                           OpeningCase{"CraneLockedKeepsTheOwnedDigger", 3, {3}, 3},
                                           OpeningCase{"CraneLockedAfterAnOpeningBeforeIt", 1, {}, 0},
                                           OpeningCase{"CraneLockedAfterTheTransportersTestDrive", 2, {}, 0},
                                           OpeningCase{"CraneLockedOutOfRange", 9, {}, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Free roam started from the level selection on screen: the name of the vehicle it creates.
std::string FreeRoamFromTheLevelSelection(MenuSim& sim) {
    sim.click(C + "/Modes/FreeRoam");
    sim.seconds(4.1);
    if (sim.scene() != "FreeMode") return "no free roam: the scene is " + std::string(sim.scene());
    sim.frames(1);
    const auto* roam = game::GamePlayScriptFreeMode::instance.get();
    return roam && roam->CreatedVehicle() ? roam->CreatedVehicle()->name() : "no vehicle created";
}

// Leaving the garage by BACK and starting free roam from the level selection used to put the player in
// the crane they had never bought.
TEST(GarageOpening, BackAndFreeRoamFromTheLevelSelectionDriveTheOwnedVehicle) {
    MenuSim sim;
    sim.load_scene("Garage");
    sim.frames(1);
    sim.click(C + "/Back");
    sim.frames(2);
    ASSERT_EQ(sim.scene(), "LevelSelection");
    EXPECT_EQ(FreeRoamFromTheLevelSelection(sim), "DumpTruck");
}

// Browsing right used to leave the previous vehicle's name on screen; both directions name it now.
TEST(Garage, BrowsingShowsEachVehicleWithItsNameAndHidesTheArrowAtEitherEnd) {
    MenuSim sim;
    Open(sim, 0);
    EXPECT_FALSE(sim.shown(C + "/Left")) << "nothing left of the first vehicle";
    const char* names[] = {"Dump Truck", "Crane", "Transporter", "Digger", "Forklift", "Road Roller"};
    for (int n = 1; n <= 5; ++n) {
        BrowseTo(sim, 1);
        EXPECT_EQ(sim.text(kName), names[n]);
        EXPECT_TRUE(sim.shown("/Stand/Turntable/" + std::string(names[n])));
        EXPECT_FALSE(sim.shown("/Stand/Turntable/" + std::string(names[n - 1])));
    }
    EXPECT_FALSE(sim.shown(C + "/Right")) << "nothing right of the last vehicle";
    EXPECT_FALSE(sim.try_click(C + "/Right"));
    EXPECT_EQ(sim.text(kPrice), "20000$");
    sim.click(C + "/Left");
    sim.frames(1);
    EXPECT_EQ(sim.text(kName), "Forklift");
    EXPECT_TRUE(sim.shown(C + "/Right"));
}

struct BuyCase {
    const char* name;
    int cash;
    bool dialog;     // the purchase dialog opens (else the not-enough-cash one)
    int cash_after;  // after YES, where the dialog opened
};

class Buying : public ::testing::TestWithParam<BuyCase> {};

TEST_P(Buying, TheCraneCosts3000) {
    const BuyCase c = GetParam();
    MenuSim sim;
    Open(sim, c.cash);
    BrowseTo(sim, 1);
    EXPECT_EQ(sim.text(kPrice), "3000$");
    sim.click(kBuy);
    sim.frames(1);
    EXPECT_EQ(sim.shown(kBuyDialog), c.dialog);
    EXPECT_EQ(sim.shown(kNoCash), !c.dialog);
    if (!c.dialog) {
        sim.click(kNoCash + "/Panel/Ok");
        sim.frames(1);
        EXPECT_FALSE(sim.shown(kNoCash));
        EXPECT_TRUE(sim.shown(kBuy));
        EXPECT_EQ(sim.stored(keys::VehicleStatusKey(1), 0), 0);
        return;
    }
    sim.click(kBuyDialog + "/Panel/Yes");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::Cash), c.cash_after);
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(1)), 1);
    EXPECT_EQ(sim.text(kCash), std::to_string(c.cash_after));
    EXPECT_EQ(sim.text(kPrice), "");
    EXPECT_TRUE(sim.shown(kSelect));
    EXPECT_FALSE(sim.shown(kBuy));
}

INSTANTIATE_TEST_SUITE_P(Table, Buying,
                         ::testing::Values(BuyCase{"OneBelowThePrice", 2999, false, 0},
                                           BuyCase{"ExactlyThePrice", 3000, true, 0},
                                           BuyCase{"MoreThanThePrice", 4500, true, 1500}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The cash can change behind an open purchase dialog (another session on the same store, a replay); the
// confirmation used to subtract the price regardless and leave the balance below 0.
TEST(Garage, AConfirmationAfterTheCashFellBelowThePriceBuysNothing) {
    MenuSim sim;
    Open(sim, 3000);
    BrowseTo(sim, 1);
    sim.click(kBuy);
    sim.frames(1);
    ASSERT_TRUE(sim.shown(kBuyDialog));
    sim.prefs().set_int(keys::Cash, 2000);
    sim.click(kBuyDialog + "/Panel/Yes");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::Cash), 2000);
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(1), 0), 0);
    EXPECT_FALSE(sim.shown(kBuyDialog));
    EXPECT_TRUE(sim.shown(kNoCash));
}

TEST(Garage, NoInThePurchaseDialogKeepsCashAndVehicle) {
    MenuSim sim;
    Open(sim, 9000);
    BrowseTo(sim, 1);
    sim.click(kBuy);
    sim.frames(1);
    sim.click(kBuyDialog + "/Panel/No");
    sim.frames(1);
    EXPECT_FALSE(sim.shown(kBuyDialog));
    EXPECT_TRUE(sim.shown(kBuy));
    EXPECT_EQ(sim.stored(keys::Cash), 9000);
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(1), 0), 0);
}

TEST(Garage, SelectingTheDumpTruckDrivesItOutAfterTheLoadingScreen) {
    MenuSim sim;
    Open(sim, 0);
    sim.click(kSelect);
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 0);
    EXPECT_TRUE(sim.shown(C + "/Loading"));
    sim.seconds(0.9);
    EXPECT_EQ(sim.scene(), "Garage");
    sim.seconds(0.2);
    EXPECT_EQ(sim.scene(), "FreeMode");
}

// The select operation bound to a locked vehicle (as a replay or another binding could call it) opens the
// purchase path instead of driving it.
TEST(Garage, SelectingALockedVehicleOpensThePurchasePath) {
    MenuSim sim;
    Open(sim, 5000);
    BrowseTo(sim, 3);  // the digger, 8000
    auto* garage = game::VehicleSelectionScript::instance.get();
    ASSERT_NE(garage, nullptr);
    garage->SelectButtonClicked();
    sim.frames(1);
    EXPECT_TRUE(sim.shown(kNoCash));
    EXPECT_FALSE(sim.shown(C + "/Loading"));
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 0);
    sim.seconds(2.0);
    EXPECT_EQ(sim.scene(), "Garage");
}

TEST(Garage, TheTestDriveTakesTheTransporterOutWithoutOwningIt) {
    MenuSim sim;
    Open(sim, 0);
    BrowseTo(sim, 1);
    EXPECT_FALSE(sim.shown(kPanel + "/TestDrive")) << "only the transporter has a test drive";
    BrowseTo(sim, 1);
    sim.click(kPanel + "/TestDrive");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 2);
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(2), -1), -1) << "ownership is not written";
    sim.seconds(1.1);
    EXPECT_EQ(sim.scene(), "FreeMode");
}

// The test drive used to leave the transporter stored as the choice for good: free roam from the level
// selection then drove it unbought, and its timer ran out into the dialog that sells more time.
struct TestDriveCase {
    const char* name;
    const char* leave;   // the pause dialog's button, or "" to let the timer run out
    const char* scene;   // where free roam goes
    bool still_on_test;  // a restart keeps the test drive going
};

void PrintTo(const TestDriveCase& c, std::ostream* os) {
    *os << c.name;
}

class TestDrive : public ::testing::TestWithParam<TestDriveCase> {};

TEST_P(TestDrive, EndsAndGivesTheTransporterBackWithTheChoiceAndOwnershipUnchanged) {
    const TestDriveCase& c = GetParam();
    MenuSim sim;
    Open(sim, 700, 3);  // the digger owned, the crane not: opening the garage stores 0
    ASSERT_EQ(sim.stored(keys::SelectedVehicle), 0);
    BrowseTo(sim, 2);
    sim.click(kPanel + "/TestDrive");
    sim.seconds(1.1);
    ASSERT_EQ(sim.scene(), "FreeMode");
    sim.frames(1);
    auto roam = [] { return game::GamePlayScriptFreeMode::instance.get(); };
    ASSERT_NE(roam(), nullptr);
    ASSERT_NE(roam()->CreatedVehicle(), nullptr);
    EXPECT_EQ(roam()->CreatedVehicle()->name(), "Transporter");
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 0) << "quitting now must not leave the transporter chosen";

    if (*c.leave) {
        sim.click("/Canvas/Controls/PauseButton");
        sim.frames(1);
        sim.click("/DialogCanvas/PauseDialog/Panel/Buttons/" + std::string(c.leave));
    } else {
        sim.seconds(game::GamePlayScriptFreeMode::kRoamTime + 0.5f);
        EXPECT_FALSE(sim.shown("/DialogCanvas/TimeUpDialog")) << "no time is sold for a vehicle on test";
        EXPECT_TRUE(sim.shown("/DialogCanvas/Loading"));
    }
    sim.seconds(game::GamePlayScriptFreeMode::kLeaveDelay + 0.2f);
    ASSERT_EQ(sim.scene(), c.scene);
    sim.frames(1);
    if (std::string(c.scene) == "FreeMode") {
        ASSERT_NE(roam(), nullptr);
        EXPECT_EQ(roam()->CreatedVehicle()->name(), c.still_on_test ? "Transporter" : "DumpTruck");
    }
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(2), -1), -1) << "the test drive owns nothing";
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 0);
    EXPECT_EQ(sim.stored(keys::Cash), 700);
}

INSTANTIATE_TEST_SUITE_P(Table, TestDrive,
                         ::testing::Values(TestDriveCase{"TimeUpReturnsToTheGarage", "", "Garage", false},
                                           TestDriveCase{"HomeEndsIt", "Home", "MainMenu", false},
                                           TestDriveCase{"RestartDrivesOnTest", "Restart", "FreeMode", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Once a test drive has ended, free roam from the level selection drives the stored choice again.
TEST(TestDriveOver, FreeRoamFromTheLevelSelectionDrivesTheOwnedChoice) {
    MenuSim sim;
    Open(sim, 0);
    BrowseTo(sim, 2);
    sim.click(kPanel + "/TestDrive");
    sim.seconds(1.1);
    ASSERT_EQ(sim.scene(), "FreeMode");
    sim.frames(1);
    sim.click("/Canvas/Controls/PauseButton");
    sim.frames(1);
    sim.click("/DialogCanvas/PauseDialog/Panel/Buttons/Home");
    sim.seconds(4.2);
    ASSERT_EQ(sim.scene(), "MainMenu");
    sim.load_scene("LevelSelection");
    sim.frames(1);
    EXPECT_EQ(FreeRoamFromTheLevelSelection(sim), "DumpTruck");
}

// A test drive stored the transporter as the choice in one write and put the player's choice back in
// another, in free roam: a game killed in between left an unowned transporter chosen and the choice lost.
// Now both sides are one change each, and the next garage or free roam puts back what the drive left.
class TestDriveCutShort : public ::testing::TestWithParam<const char*> {};

TEST_P(TestDriveCutShort, TheNextGameDrivesThePlayersOwnChoiceAgain) {
    MenuSim sim;
    Open(sim, 700, 3);  // the digger owned and chosen below
    BrowseTo(sim, 3);
    sim.click(kPanel + "/Select");
    sim.seconds(1.1);
    ASSERT_EQ(sim.stored(keys::SelectedVehicle), 3);
    sim.load_scene("Garage");
    sim.frames(1);
    BrowseTo(sim, 2);
    sim.click(kPanel + "/TestDrive");
    sim.frames(2);  // killed during the loading screen, before free roam
    ASSERT_EQ(sim.stored(keys::SelectedVehicle), 2);
    ASSERT_EQ(sim.stored(keys::TestDriveReplaced), 3)
        << "the displaced choice is stored with the test vehicle";

    sim.restart();
    if (std::string(GetParam()) == "Garage") {
        sim.load_scene("Garage");
        sim.frames(1);
    } else {
        sim.load_scene("LevelSelection");
        sim.frames(1);
        EXPECT_EQ(FreeRoamFromTheLevelSelection(sim), "Digger");
    }
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 3);
    EXPECT_EQ(sim.stored(keys::TestDriveReplaced), -1);
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(2), -1), -1) << "the test drive owns nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, TestDriveCutShort, ::testing::Values("Garage", "FreeRoam"),
                         [](const auto& param_info) { return std::string(param_info.param); });

// UNLOCK FREE stayed on the crane once it was owned (a second video paid nothing), and TEST DRIVE on an
// owned transporter drove what was the player's anyway: each shows only for its vehicle while not owned.
struct OfferCase {
    const char* name;
    int vehicle;  // browsed to
    int owned;    // the vehicle owned beforehand, or -1
    bool unlock_free, test_drive;
};

class GarageOffers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(GarageOffers, ShowOnlyForTheirVehicleWhileItIsNotOwned) {
    const OfferCase& c = GetParam();
    MenuSim sim;
    Open(sim, 0, c.owned);
    BrowseTo(sim, c.vehicle);
    EXPECT_EQ(sim.shown(kPanel + "/UnlockVideo"), c.unlock_free);
    EXPECT_EQ(sim.shown(kPanel + "/TestDrive"), c.test_drive);
}

INSTANTIATE_TEST_SUITE_P(Table, GarageOffers,
                         ::testing::Values(OfferCase{"DumpTruck", 0, -1, false, false},
                                           OfferCase{"LockedCrane", 1, -1, true, false},
                                           OfferCase{"OwnedCrane", 1, 1, false, false},
                                           OfferCase{"LockedTransporter", 2, -1, false, true},
                                           OfferCase{"OwnedTransporter", 2, 2, false, false},
                                           OfferCase{"LockedDigger", 3, -1, false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Owned by any way (the video, the purchase), the offer goes at once, and browsing back keeps it away.
TEST(GarageOffers, GoOnceTheVehicleIsOwned) {
    MenuSim sim;
    Open(sim, 5000);
    BrowseTo(sim, 1);
    sim.video_ready();
    sim.click(kPanel + "/UnlockVideo");
    sim.frames(1);
    sim.watch_video();
    EXPECT_FALSE(sim.shown(kPanel + "/UnlockVideo"));
    BrowseTo(sim, 1);
    sim.click(kBuy);
    sim.frames(1);
    sim.click(kBuyDialog + "/Panel/Yes");
    sim.frames(1);
    EXPECT_FALSE(sim.shown(kPanel + "/TestDrive")) << "the bought transporter needs no test drive";
    sim.click(C + "/Left");
    sim.frames(1);
    EXPECT_FALSE(sim.shown(kPanel + "/UnlockVideo"));
}

// The test drive used to end at 0:00 with no word, back in a garage showing the dump truck: it comes back
// to the transporter with a card that offers it, and BUY takes the purchase path.
TEST(TestDriveOver, ReturnsToTheTransporterWithACardThatOffersIt) {
    struct Case {
        int cash;
        const char* answer;  // the card's button
        const char* opens;   // what shows after it ("" for nothing)
    };
    for (const Case c : {Case{5000, "First", "/Canvas/BuyDialog"},
                         Case{4999, "First", "/Canvas/NotEnoughCash"}, Case{5000, "Second", ""}}) {
        SCOPED_TRACE(std::to_string(c.cash) + " " + c.answer);
        MenuSim sim;
        Open(sim, c.cash);
        BrowseTo(sim, 2);
        sim.click(kPanel + "/TestDrive");
        sim.seconds(1.1);
        ASSERT_EQ(sim.scene(), "FreeMode");
        sim.seconds(game::GamePlayScriptFreeMode::kRoamTime + game::GamePlayScriptFreeMode::kLeaveDelay +
                    0.5f);
        ASSERT_EQ(sim.scene(), "Garage");
        sim.frames(1);
        EXPECT_EQ(sim.text(kName), "Transporter");
        EXPECT_TRUE(sim.shown("/Stand/Turntable/Transporter"));
        EXPECT_EQ(sim.text(kPrice), "5000$");
        ASSERT_TRUE(sim.shown("/MessageCard/Card"));
        EXPECT_EQ(sim.text("/MessageCard/Card/Panel/Message"),
                  "Test drive over: buy the transporter for 5000?");
        sim.click(std::string("/MessageCard/Card/Panel/") + c.answer);
        sim.frames(1);
        EXPECT_FALSE(sim.shown("/MessageCard/Card"));
        for (const char* dialog : {"/Canvas/BuyDialog", "/Canvas/NotEnoughCash"})
            EXPECT_EQ(sim.shown(dialog), std::string(dialog) == c.opens) << dialog;
        EXPECT_EQ(sim.stored(keys::VehicleStatusKey(2), 0), 0) << "nothing bought before YES";
        // Opened again afterwards, the garage starts on the dump truck with no card.
        sim.load_scene("Garage");
        sim.frames(1);
        EXPECT_EQ(sim.text(kName), "Dump Truck");
        EXPECT_EQ(sim.find("/MessageCard"), nullptr);
    }
}

// The cash label used to keep the value it had at opening while the store changed underneath.
TEST(Garage, TheCashLabelFollowsTheStore) {
    MenuSim sim;
    Open(sim, 100);
    EXPECT_EQ(sim.text(kCash), " 100");
    sim.prefs().set_int(keys::Cash, 2600);
    sim.frames(1);
    EXPECT_EQ(sim.text(kCash), "2600");
}

TEST(Garage, TheCraneUnlocksWithAVideoAndStaysInTheGarage) {
    MenuSim sim;
    Open(sim, 0);
    BrowseTo(sim, 1);
    ASSERT_TRUE(sim.shown(kPanel + "/UnlockVideo"));
    sim.video_ready();
    sim.click(kPanel + "/UnlockVideo");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(1), 0), 0) << "nothing before the video's end";
    sim.watch_video();
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(1)), 1);
    EXPECT_TRUE(sim.shown(kSelect));
    EXPECT_FALSE(sim.shown(kBuy));
    EXPECT_EQ(sim.text(kPrice), "");
    EXPECT_EQ(sim.stored(keys::Cash), 0);
    sim.seconds(2.0);
    EXPECT_EQ(sim.scene(), "Garage");
}

TEST(Garage, AVideoInThePurchaseDialogOwnsTheVehicleAndDrivesIt) {
    MenuSim sim;
    Open(sim, 8000);
    BrowseTo(sim, 3);
    sim.click(kBuy);
    sim.frames(1);
    sim.video_ready();
    sim.click(kBuyDialog + "/Panel/FreeVideo");
    sim.frames(1);
    sim.watch_video();
    EXPECT_EQ(sim.stored(keys::VehicleStatusKey(3)), 1);
    EXPECT_EQ(sim.stored(keys::SelectedVehicle), 3);
    EXPECT_EQ(sim.stored(keys::Cash), 8000) << "the video pays, not the cash";
    EXPECT_TRUE(sim.logged("Unlcock video on vehicle 1"));
    sim.seconds(1.1);
    EXPECT_EQ(sim.scene(), "FreeMode");
}

TEST(Garage, TheVideoCashButtonPays500) {
    MenuSim sim;
    Open(sim, 100);
    sim.video_ready();
    sim.click(C + "/VideoCash");
    sim.frames(1);
    sim.watch_video();
    EXPECT_EQ(sim.stored(keys::Cash), 600);
    EXPECT_EQ(sim.text(kCash), "600");
}

// The dump truck's LOAD bar (75) grows at 0.6 per game second: about 0.75 after 1.25 seconds and no
// further; a new vehicle, or hiding and showing the bar, grows it again from empty.
TEST(Garage, PropertyBarsGrowTowardsTheVehiclesValuesAndReplay) {
    MenuSim sim;
    Open(sim, 0);
    const std::string load = kPanel + "/Bar3/Fill";
    auto fill = [&] { return sim.object(load).get_component<engine::ui::Image>()->fill_amount(); };
    sim.seconds(0.5);
    EXPECT_NEAR(fill(), 0.30f, 0.011f);
    sim.seconds(0.75);
    EXPECT_NEAR(fill(), 0.75f, 0.011f);
    sim.seconds(1.0);
    EXPECT_NEAR(fill(), 0.75f, 0.011f) << "stops at its value";

    sim.object(load).set_active(false);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    sim.object(load).set_active(true);
    sim.seconds(0.5);
    EXPECT_NEAR(fill(), 0.30f, 0.011f) << "grows again from empty";

    BrowseTo(sim, 1);  // the crane's LOAD is 90
    sim.seconds(2.0);
    EXPECT_NEAR(fill(), 0.90f, 0.011f);
}

TEST(Garage, BackReturnsToTheLevelSelection) {
    MenuSim sim;
    Open(sim, 0);
    sim.click(C + "/Back");
    sim.frames(2);
    EXPECT_EQ(sim.scene(), "LevelSelection");
}

}  // namespace
}  // namespace trackbed::testing
