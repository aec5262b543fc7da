// Free roam through the real FreeMode scene: the vehicle the garage chose, the three-minute timer (its
// first frame, time up, ten more minutes), pause, restart and home, the offer zones (a second zone
// overwrites the offer, leaving keeps it), the two vehicle switches, and the digger at the sand and the mud.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle_camera.hpp"
#include "engine/physics/vehicle_controller.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/drive_controls.hpp"
#include "game/freemode/FreeModeScript.hpp"
#include "game/freemode/GamePlayScriptFreeMode.hpp"
#include "game/freemode/TransporterTuckScriptFreeMode.hpp"
#include "game/menus/MessageCard.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/ui_harness.hpp"
#include "tests/support/vehicles_harness.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;
using engine::physics::VehicleController;
using game::FreeModeScript;
using game::GamePlayScriptFreeMode;

const std::string D = "/DialogCanvas";
const std::string kTime = "/Canvas/HUD/TimerPanel/Time";

GamePlayScriptFreeMode& Roam() {
    auto* roam = GamePlayScriptFreeMode::instance.get();
    if (!roam) throw std::runtime_error("no free-roam controller");
    return *roam;
}

// Free roam with "SelectedVehicle" = `selected` (-1: never written), after its first frame; a player
// who has met every vehicle (no controls card pauses it) unless `met_every_vehicle` is false.
void Open(MenuSim& sim, int selected = -1, bool ads = false, bool met_every_vehicle = true) {
    if (!met_every_vehicle) sim.meet_every_vehicle(false);
    if (selected >= 0) sim.prefs().set_int(keys::SelectedVehicle, selected);
    if (ads)
        sim.with_ad_manager("FreeMode");
    else
        sim.load_scene("FreeMode");
    sim.frames(1);
}

struct ChosenCase {
    const char* name;
    int stored;             // -1: never written
    const char* prototype;  // the vehicle created
    const char* panel;      // the control set its start shows ("" for none)
};

class ChosenVehicle : public ::testing::TestWithParam<ChosenCase> {};

TEST_P(ChosenVehicle, IsCreatedDrivenAndFollowed) {
    const ChosenCase c = GetParam();
    MenuSim sim;
    Open(sim, c.stored);
    sim.frames(1);
    engine::GameObject* v = Roam().CreatedVehicle();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name(), c.prototype);
    EXPECT_TRUE(v->active_in_hierarchy());
    EXPECT_EQ(v->tag(), "Player");
    auto* controller = v->get_component<VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(sim.object("/VehicleCamera").get_component<engine::physics::VehicleCamera>()->target.get(),
              controller);
    for (const char* set : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"})
        EXPECT_EQ(sim.shown(std::string("/Canvas/Controls/") + set), std::string(set) == c.panel) << set;
    if (c.stored > 5) {
        EXPECT_TRUE(
            sim.logged("GamePlayScriptFreeMode: stored \"SelectedVehicle\" 9 names no vehicle of this scene "
                       "(0..5); driving vehicle 0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChosenVehicle,
                         ::testing::Values(ChosenCase{"NothingStored", -1, "DumpTruck", "TruckControls"},
                                           ChosenCase{"Crane", 1, "Crane", "CraneControls"},
                                           ChosenCase{"Transporter", 2, "Transporter", "LifterControls"},
                                           ChosenCase{"Forklift", 4, "Forklift", "LifterControls"},
                                           ChosenCase{"RoadRoller", 5, "RoadRoller", ""},
                                           ChosenCase{"OutOfRange", 9, "DumpTruck", "TruckControls"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The garage's transporter used to come out with no panel, so its ramp could not be moved: the forks'
// slider (7) moves it. It also came out with the ramp stood up in the middle of the camera's view: it
// comes out lowered, and the slider raises it.
TEST(ChosenVehicle, TheTransportersRampComesOutLoweredAndFollowsItsPanelsSlider) {
    MenuSim sim;
    Open(sim, 2);
    const engine::GameObject& transporter = *Roam().CreatedVehicle();
    engine::GameObject& ramp = sim.object(transporter.path() + "/RampMount/Ramp");
    const auto* gate = transporter.get_component<game::TransporterTuckScriptFreeMode>();
    ASSERT_NE(gate, nullptr);
    const float lowered = LocalAngles(ramp).x;
    EXPECT_NEAR(lowered, gate->max, 0.5f);
    ASSERT_TRUE(set_slider(sim.world(), "/Canvas/Controls/LifterControls/Slider7", -1.0f));
    sim.seconds(1.0);
    EXPECT_NEAR(LocalAngles(ramp).x, lowered - 50.0f, 0.5f);
}

TEST(FreeRoamTimer, ShowsJustUnderThreeMinutesOnTheFirstFrameAndStopsAtTimeUp) {
    MenuSim sim;
    Open(sim);
    EXPECT_EQ(sim.text(kTime), "2 : 59");
    EXPECT_TRUE(GamePlayScriptFreeMode::GameStart);
    sim.seconds(170.0);
    EXPECT_EQ(sim.text(kTime), "0 : 09");
    EXPECT_FALSE(sim.shown(D + "/TimeUpDialog"));
    sim.seconds(10.1);
    EXPECT_TRUE(sim.shown(D + "/TimeUpDialog"));
    EXPECT_TRUE(GamePlayScriptFreeMode::GameComplete);
    const std::string at_end = sim.text(kTime);
    sim.seconds(5.0);
    EXPECT_EQ(sim.text(kTime), at_end) << "the timer stays stopped";
    EXPECT_EQ(sim.scene(), "FreeMode") << "time up fails nothing and leaves nothing";
}

// Ten more minutes used to take the 500 cash and leave the stopped timer and its dialog as they were.
TEST(FreeRoamTimer, TenMoreMinutesForFiveHundredRestartTheStoppedTimer) {
    MenuSim sim;
    sim.prefs().set_int(keys::Cash, 700);
    Open(sim);
    sim.seconds(181.0);
    ASSERT_TRUE(sim.shown(D + "/TimeUpDialog"));
    sim.click(D + "/TimeUpDialog/Panel/Buttons/Buy");
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::Cash), 200);
    EXPECT_FALSE(sim.shown(D + "/TimeUpDialog"));
    EXPECT_FALSE(GamePlayScriptFreeMode::GameComplete);
    sim.seconds(1.0);
    EXPECT_EQ(sim.text(kTime), "9 : 58");
}

// Short of 500, +10 MIN used to show nothing a player saw: it answers as the garage does, with a card that
// says so and leads to the store; nothing is taken and the time-up dialog stays.
TEST(FreeRoamTimer, WithoutFiveHundredACardSaysSoAndNothingChanges) {
    for (const char* answer : {"First", "Second"}) {
        SCOPED_TRACE(answer);
        MenuSim sim;
        sim.prefs().set_int(keys::Cash, 499);
        Open(sim);
        sim.seconds(181.0);
        sim.click(D + "/TimeUpDialog/Panel/Buttons/Buy");
        sim.frames(1);
        ASSERT_TRUE(sim.shown("/MessageCard/Card"));
        EXPECT_EQ(
            sim.text("/MessageCard/Card/Panel/Message"),
            "Not enough cash: ten more minutes cost 500. Finish missions or watch videos in the store.");
        EXPECT_EQ(sim.stored(keys::Cash), 499);
        EXPECT_TRUE(GamePlayScriptFreeMode::GameComplete);
        sim.click(std::string("/MessageCard/Card/Panel/") + answer);
        sim.frames(1);
        EXPECT_FALSE(sim.shown("/MessageCard/Card"));
        EXPECT_TRUE(sim.shown(D + "/TimeUpDialog"));
        sim.seconds(GamePlayScriptFreeMode::kLeaveDelay + 0.2);
        EXPECT_EQ(sim.scene(), std::string(answer) == "First" ? "FreeMode" : "Store");
        EXPECT_EQ(sim.stored(keys::Cash), 499);
    }
}

TEST(FreeRoamPause, FreezesTheTimerUntilResumed) {
    MenuSim sim;
    Open(sim);
    sim.seconds(10.0);
    sim.click("/Canvas/Controls/PauseButton");
    sim.frames(1);
    EXPECT_TRUE(sim.shown(D + "/PauseDialog"));
    EXPECT_FLOAT_EQ(sim.world().time().time_scale, 0.0f);
    const float left = Roam().RemainingTime();
    sim.frames(120);
    EXPECT_FLOAT_EQ(Roam().RemainingTime(), left);
    sim.click(D + "/PauseDialog/Panel/Buttons/Resume");
    sim.frames(1);
    EXPECT_FALSE(sim.shown(D + "/PauseDialog"));
    EXPECT_FLOAT_EQ(sim.world().time().time_scale, 1.0f);
    sim.seconds(1.0);
    EXPECT_LT(Roam().RemainingTime(), left - 0.9f);
}

// The mission's keys: Esc pauses and resumes, F1 lists the keys (Esc closes the list first), the drive
// keys press the on-screen buttons and the part keys move the showing panel's sliders.
TEST(FreeRoamKeys, EscapePausesAndResumesF1ListsTheKeysAndTheKeysDrive) {
    using engine::platform::Key;
    MenuSim sim;
    Open(sim);
    sim.frames(1);
    sim.tap(Key::Escape);
    EXPECT_TRUE(sim.shown(D + "/PauseDialog"));
    EXPECT_FLOAT_EQ(sim.world().time().time_scale, 0.0f);
    sim.tap(Key::Escape);
    EXPECT_FALSE(sim.shown(D + "/PauseDialog"));
    EXPECT_FLOAT_EQ(sim.world().time().time_scale, 1.0f);

    sim.tap(Key::F1);
    ASSERT_TRUE(sim.shown(D + "/KeyHelp"));
    EXPECT_NE(sim.text(D + "/KeyHelp/Panel/Keys").find("Hold T / G: BED up / down"), std::string::npos);
    sim.tap(Key::Escape);
    EXPECT_FALSE(sim.shown(D + "/KeyHelp"));
    EXPECT_FALSE(sim.shown(D + "/PauseDialog")) << "Escape closes the list first";

    auto& input = sim.world().service<engine::platform::Input>();
    input.press(Key::W);
    input.press(Key::T);
    sim.frames(2);
    EXPECT_TRUE(sim.object("/Canvas/Controls/DriveButtons/Race")
                    .get_component<engine::ui::DriveButton>()
                    ->is_pressed);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider1Val, 1.0f) << "T raises the dump truck's bed";
    input.release(Key::W);
    input.release(Key::T);
}

// The stored scheme reaches the driven vehicle and the controls on screen, and the pedals stay.
TEST(FreeRoamKeys, TheStoredSteeringWheelSchemeKeepsThePedals) {
    MenuSim sim;
    sim.prefs().set_int(keys::Controls, 2);
    Open(sim);
    sim.frames(1);
    EXPECT_EQ(Roam().CreatedVehicle()->get_component<VehicleController>()->control_scheme, 2);
    EXPECT_TRUE(sim.shown("/Canvas/Controls/SteeringWheel"));
    EXPECT_FALSE(sim.shown("/Canvas/Controls/DriveButtons/SteerButtons"));
    EXPECT_TRUE(sim.shown("/Canvas/Controls/DriveButtons/Race"));
    EXPECT_TRUE(sim.shown("/Canvas/Controls/DriveButtons/Brake"));
}

// Free roam's pause used to offer no choice of driving controls: it offers the mission's three, stored,
// applied to the driven vehicle and ticked, and the pedals stay in each.
TEST(FreeRoamPause, OffersTheThreeDrivingSchemes) {
    struct Case {
        const char* option;
        int scheme;
        bool buttons, wheel;
    };
    for (const Case c :
         {Case{"Tilt", 3, false, false}, Case{"Steering", 2, false, true}, Case{"Buttons", 1, true, false}}) {
        SCOPED_TRACE(c.option);
        MenuSim sim;
        Open(sim);
        sim.click("/Canvas/Controls/PauseButton");
        sim.frames(1);
        const std::string schemes = D + "/PauseDialog/Panel/Schemes/";
        sim.click(schemes + c.option);
        sim.frames(1);
        EXPECT_EQ(sim.stored(keys::Controls), c.scheme);
        EXPECT_EQ(Roam().CreatedVehicle()->get_component<VehicleController>()->control_scheme, c.scheme);
        for (const char* option : {"Buttons", "Steering", "Tilt"})
            EXPECT_EQ(sim.shown(schemes + option + "/Tick"), std::string(option) == c.option) << option;
        EXPECT_EQ(sim.shown("/Canvas/Controls/DriveButtons/SteerButtons"), c.buttons);
        EXPECT_EQ(sim.shown("/Canvas/Controls/SteeringWheel"), c.wheel);
        EXPECT_TRUE(sim.shown("/Canvas/Controls/DriveButtons/Race"));
        EXPECT_TRUE(sim.shown("/Canvas/Controls/DriveButtons/Brake"));
    }
}

struct LeaveCase {
    const char* name;
    const char* button;
    const char* scene;
};

class FreeRoamLeaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(FreeRoamLeaving, ShowsTheLoadingScreenForFourSecondsFromThePause) {
    const LeaveCase c = GetParam();
    MenuSim sim;
    Open(sim);
    sim.click("/Canvas/Controls/PauseButton");
    sim.frames(1);
    sim.click(D + "/PauseDialog/Panel/Buttons/" + c.button);
    sim.frames(1);
    EXPECT_FLOAT_EQ(sim.world().time().time_scale, 1.0f);
    EXPECT_TRUE(sim.shown(D + "/Loading"));
    sim.seconds(3.9);
    EXPECT_EQ(sim.scene(), "FreeMode");
    EXPECT_TRUE(sim.shown(D + "/Loading")) << "still the scene being left";
    sim.seconds(0.2);
    EXPECT_EQ(sim.scene(), c.scene);
    if (std::string(c.scene) == "FreeMode") {
        EXPECT_FALSE(sim.shown(D + "/Loading"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FreeRoamLeaving,
                         ::testing::Values(LeaveCase{"Home", "Home", "MainMenu"},
                                           LeaveCase{"Restart", "Restart", "FreeMode"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(OfferZones, ASecondZoneOverwritesTheOfferAndLeavingKeepsIt) {
    MenuSim sim;
    Open(sim);
    engine::GameObject& v = *Roam().CreatedVehicle();
    EXPECT_FALSE(sim.shown(D + "/Offer"));
    sim.put_down(v, -226, 0.2f, 69);  // beside the crane's bay
    EXPECT_TRUE(sim.shown(D + "/Offer"));
    EXPECT_EQ(sim.text(D + "/Offer/Panel/Name"), "CRANE");
    EXPECT_EQ(sim.text(D + "/Offer/Panel/Price"), "-3000");
    EXPECT_EQ(FreeModeScript::Vehicle.get(), &sim.object("/Parked/Crane"));
    EXPECT_EQ(FreeModeScript::VehiclePrice, 3000);

    sim.put_down(v, -226, 0.2f, 58);  // on to the digger's
    EXPECT_EQ(sim.text(D + "/Offer/Panel/Name"), "DIGGER");
    EXPECT_EQ(FreeModeScript::Vehicle.get(), &sim.object("/Parked/Digger"));
    EXPECT_EQ(FreeModeScript::V_Controls.get(), &sim.object("/Canvas/Controls/DiggerControls"));

    sim.put_down(v, -200, 0.2f, 0);  // away from every zone
    EXPECT_FALSE(sim.shown(D + "/Offer"));
    EXPECT_EQ(FreeModeScript::Vehicle.get(), &sim.object("/Parked/Digger")) << "leaving keeps the offer";
    EXPECT_EQ(FreeModeScript::VehiclePrice, 8000);
}

// A free takeover used to read "-0", like a charge of nothing.
TEST(OfferZones, AFreeTakeoverReadsFree) {
    MenuSim sim;
    Open(sim, 1);
    sim.put_down(*Roam().CreatedVehicle(), -240, 0.2f, 30);  // beside the parked dump truck
    ASSERT_TRUE(sim.shown(D + "/Offer"));
    EXPECT_EQ(sim.text(D + "/Offer/Panel/Name"), "DUMP TRUCK");
    EXPECT_EQ(sim.text(D + "/Offer/Panel/Price"), "FREE");
}

TEST(OfferZones, AParkedVehicleInsideItsZoneOpensNoOffer) {
    MenuSim sim;
    Open(sim);
    sim.seconds(1.0);
    EXPECT_FALSE(sim.shown(D + "/Offer"));
    EXPECT_EQ(FreeModeScript::Vehicle.get(), nullptr);
}

TEST(VehicleSwitch, TheDirectSwitchHandsTheWheelOverAndLeavesTheDialogOpen) {
    MenuSim sim;
    Open(sim);
    engine::GameObject& old = *Roam().CreatedVehicle();
    sim.put_down(old, -226, 0.2f, 69);
    sim.click(D + "/Offer/Panel/Buttons/Drive");
    sim.frames(1);
    engine::GameObject& crane = sim.object("/Parked/Crane");
    auto* body = crane.get_component<engine::physics::RigidBody>();
    EXPECT_TRUE(crane.get_component<VehicleController>()->enabled());
    EXPECT_FALSE(old.get_component<VehicleController>()->enabled()) << "one vehicle drives at a time";
    EXPECT_EQ(crane.tag(), "Player");
    EXPECT_NE(old.tag(), "Player");
    EXPECT_TRUE(body->is_kinematic) << "the body waits 0.1 s";
    sim.seconds(0.12);
    EXPECT_FALSE(body->is_kinematic);
    EXPECT_EQ(sim.object("/VehicleCamera").get_component<engine::physics::VehicleCamera>()->target.get(),
              crane.get_component<VehicleController>());
    EXPECT_TRUE(sim.shown("/Canvas/Controls/CraneControls"));
    EXPECT_FALSE(sim.shown("/Canvas/Controls/TruckControls")) << "the old vehicle's panel goes";
    EXPECT_FALSE(sim.shown("/Main Camera"));
    EXPECT_TRUE(sim.shown(D + "/Offer")) << "the direct switch leaves the dialog as it is";
    EXPECT_EQ(sim.stored(keys::Cash, 0), 0) << "the price shown is not charged";

    // The crane now answers its sliders; the truck left behind does not.
    const float before = sim.object("/Parked/Crane/Turntable").transform().local_euler_angles().y;
    game::SliderHandler::Slider6Val = 1.0f;
    sim.seconds(1.0);
    game::SliderHandler::Slider6Val = 0.0f;
    EXPECT_NE(sim.object("/Parked/Crane/Turntable").transform().local_euler_angles().y, before);
}

TEST(VehicleSwitch, TheSwitchOnVideoClosesTheOfferAndTurnsOnTheForkliftsFirstChild) {
    MenuSim sim;
    Open(sim, -1, /*ads=*/true);
    engine::GameObject& forklift = sim.object("/Parked/Forklift");
    engine::GameObject& first = forklift.transform().children().front()->game_object();
    first.set_active(false);
    sim.put_down(*Roam().CreatedVehicle(), -226, 0.2f, 47);
    ASSERT_TRUE(sim.shown(D + "/Offer"));
    sim.video_ready();
    sim.click(D + "/Offer/Panel/Buttons/Video");
    sim.frames(1);
    EXPECT_FALSE(forklift.get_component<VehicleController>()->enabled()) << "nothing before the video's end";
    sim.watch_video();
    EXPECT_TRUE(forklift.get_component<VehicleController>()->enabled());
    EXPECT_FALSE(sim.shown(D + "/Offer"));
    EXPECT_TRUE(first.active_self());
    EXPECT_TRUE(sim.shown("/Canvas/Controls/LifterControls"));
}

// The digger chosen in the garage, driven up to a heap in the sand pit: lowering the boom to level
// scoops the loose sand on the heap and leaves the other heaps' sand.
TEST(FreeRoamDigger, TheBucketScoopsTheSandPitsLooseSand) {
    MenuSim sim;
    Open(sim, 3);
    engine::GameObject& digger = *Roam().CreatedVehicle();
    const engine::Vec3 piece = sim.object("/SandPieces/Sand0").transform().position();
    digger.transform().set_rotation(engine::quat_from_euler({0, 0, 0}));
    auto place = [&](float behind) {
        digger.transform().set_position({piece.x, 0.05f, piece.z - behind});
        digger.get_component<engine::physics::RigidBody>()->set_velocity({0, 0, 0});
    };
    game::SliderHandler::Slider8Val = 1.0f;  // boom fully up
    sim.seconds(1.5);
    game::SliderHandler::Slider8Val = 0.0f;
    place(5.8f);  // the bucket over the heap
    sim.seconds(0.5);
    ASSERT_NE(sim.find("/SandPieces/Sand0"), nullptr) << "the raised bucket is clear of the sand";
    game::SliderHandler::Slider8Val = -1.0f;  // boom down to level
    sim.seconds(1.5);
    game::SliderHandler::Slider8Val = 0.0f;
    sim.frames(1);
    EXPECT_EQ(sim.find("/SandPieces/Sand0"), nullptr);
    EXPECT_NE(sim.find("/SandPieces/Sand1"), nullptr);
}

int Trails(MenuSim& sim) {
    int n = 0;
    for (const engine::GameObject* o : sim.world().roots()) n += o->name() == "MudTrail" && !o->destroyed();
    return n;
}

// The garage's digger on the mud basin's west bank, facing east over it. Its boom stops level in free roam,
// and the bucket used to hang 1.5 m above the mud it "dipped" into: lowering the boom to level now dips the
// bucket below the mud's surface (a trail on the surface and the splash), the trail and the splash follow
// the bucket while the digger backs off (free roam has no mud bar: nothing completes and the timer runs
// on), raising the boom lifts the bucket out (the splash stops, the trail stays), and the next dip draws a
// new trail.
TEST(FreeRoamDigger, TheBucketDipsBelowTheMudAndDrawsATrailPerDip) {
    MenuSim sim;
    Open(sim, 3);
    engine::GameObject& digger = *Roam().CreatedVehicle();
    engine::GameObject& bucket = sim.object(digger.path() + "/Boom/Bucket");
    auto* body = digger.get_component<engine::physics::RigidBody>();
    const std::string splash = "/MudPit/Splash";
    const float surface = sim.object("/MudPit").transform().position().y;
    auto boom = [&](float slider) {
        game::SliderHandler::Slider8Val = slider;
        sim.seconds(1.5);
        game::SliderHandler::Slider8Val = 0.0f;
    };
    boom(1.0f);  // fully up
    digger.transform().set_position({246, 0.05f, 80});
    digger.transform().set_rotation(engine::quat_from_euler({0, 90, 0}));
    body->set_velocity({0, 0, 0});
    sim.seconds(0.5);
    ASSERT_EQ(Trails(sim), 0) << "the raised bucket is clear of the mud";
    EXPECT_FALSE(sim.shown(splash));
    ASSERT_GT(bucket.transform().position().x, 249.0f) << "the bucket reaches over the bank";

    boom(-1.0f);  // down to level
    EXPECT_EQ(Trails(sim), 1);
    EXPECT_TRUE(sim.shown(splash));
    // The bucket hangs 0.9 m below its pivot: its top shows above the mud, most of it is under.
    const float pivot = bucket.transform().position().y;
    EXPECT_GT(pivot, surface);
    EXPECT_LT(pivot - 0.9f, surface - 0.4f) << "the bucket dips well into the mud";
    const float left = Roam().RemainingTime();
    const float dipped_at = bucket.transform().position().x;
    for (int i = 0; i < 60; ++i) {
        body->set_velocity({-1, 0, 0});
        sim.frames(1);
    }
    const engine::GameObject& trail = *sim.world().find("MudTrail");
    const engine::Vec3 at = trail.transform().position();
    const engine::Vec3 b = bucket.transform().position();
    EXPECT_LT(b.x, dipped_at - 0.5f) << "the digger backed off with its bucket in the mud";
    EXPECT_NEAR(at.x, b.x, 0.2f);
    EXPECT_NEAR(at.z, b.z, 0.2f);
    EXPECT_NEAR(at.y, surface + 0.03f, 1e-4f) << "on the mud's surface";
    const engine::Vec3 splashed = sim.object(splash).transform().position();
    EXPECT_NEAR(splashed.x, b.x, 0.2f) << "the splash is where the bucket dips";
    EXPECT_NEAR(splashed.z, b.z, 0.2f);
    EXPECT_FALSE(GamePlayScriptFreeMode::GameComplete);
    EXPECT_LT(Roam().RemainingTime(), left - 0.9f);
    EXPECT_FALSE(sim.logged("no mission controller to complete"));

    boom(1.0f);
    EXPECT_FALSE(sim.shown(splash));
    EXPECT_EQ(Trails(sim), 1) << "the trail stays with the marks it drew";
    boom(-1.0f);
    EXPECT_EQ(Trails(sim), 2);
    EXPECT_TRUE(sim.shown(splash));
}

TEST(VehicleSwitch, WithoutAnOfferNothingHappens) {
    MenuSim sim;
    Open(sim);
    sim.object("/FreeMode").get_component<FreeModeScript>()->SelectVehicle();
    sim.frames(1);
    EXPECT_TRUE(Roam().CreatedVehicle()->get_component<VehicleController>()->enabled());
    EXPECT_TRUE(sim.logged("SelectVehicle: no vehicle is on offer"));
}

// ---- the controls cards ----------------------------------------------------------------------------
// The first time a kind of vehicle is driven, in free roam as in a mission, a card names its parts and
// keys over the paused game; one stored key per kind keeps it from coming back.

const std::string kCardOk = "/MessageCard/Card/Panel/First";

// The scene's message card is made when the first message shows.
bool CardOpen(MenuSim& sim) {
    const game::MessageCard* card = game::MessageCard::Shared(sim.world());
    return card && card->IsOpen();
}

std::string CardText(MenuSim& sim) {
    return CardOpen(sim) ? game::MessageCard::Shared(sim.world())->ShownText() : std::string();
}

struct CardCase {
    const char* name;
    int selected;       // "SelectedVehicle"
    const char* kind;   // its stored "ControlsCard.<kind>"
    const char* title;  // how the card begins
};

class FreeRoamCard : public ::testing::TestWithParam<CardCase> {};

TEST_P(FreeRoamCard, TheFirstDriveShowsItOnceOverThePausedGame) {
    const CardCase c = GetParam();
    const std::string key = std::string(keys::ControlsCardPrefix) + c.kind;
    MenuSim sim;
    Open(sim, c.selected, false, /*met_every_vehicle=*/false);
    sim.frames(1);
    ASSERT_TRUE(CardOpen(sim)) << "no card for the " << c.kind;
    const std::string text = CardText(sim);
    EXPECT_EQ(text.rfind(c.title, 0), 0u) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << "the part keys are filled in: " << text;
    EXPECT_EQ(sim.stored(key), 1);
    // The game stands still behind it: the clock does not run.
    EXPECT_EQ(sim.world().time().time_scale, 0.0f);
    const float left = Roam().RemainingTime();
    sim.seconds(2.0);
    EXPECT_EQ(Roam().RemainingTime(), left);

    sim.click(kCardOk);
    sim.frames(1);
    EXPECT_FALSE(CardOpen(sim));
    EXPECT_EQ(sim.world().time().time_scale, 1.0f);
    sim.seconds(1.0);
    EXPECT_LT(Roam().RemainingTime(), left);

    // Seen: a new free roam in the same vehicle drives on at once.
    sim.load_scene("FreeMode");
    sim.seconds(1.0);
    EXPECT_FALSE(CardOpen(sim)) << CardText(sim);
    EXPECT_EQ(sim.world().time().time_scale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, FreeRoamCard,
                         ::testing::Values(CardCase{"DumpTruck", 0, "dump_truck", "DUMP TRUCK"},
                                           CardCase{"Crane", 1, "crane", "CRANE"},
                                           CardCase{"Transporter", 2, "transporter", "TRANSPORTER"},
                                           CardCase{"Digger", 3, "digger", "DIGGER"},
                                           CardCase{"Forklift", 4, "forklift", "FORKLIFT"},
                                           CardCase{"RoadRoller", 5, "road_roller", "ROAD ROLLER"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Taking a parked vehicle over shows its kind's card, unless that kind was driven before (the free
// dump truck after the one free roam started in).
TEST(FreeRoamCard, TakingOverAVehicleShowsItsKindsCardOnlyWhenNew) {
    MenuSim sim;
    Open(sim, 0, false, /*met_every_vehicle=*/false);
    sim.frames(1);
    ASSERT_TRUE(CardOpen(sim));
    sim.click(kCardOk);
    sim.frames(1);

    sim.put_down(*Roam().CreatedVehicle(), -240, 0.2f, 30);  // beside the parked dump truck
    sim.click(D + "/Offer/Panel/Buttons/Drive");
    sim.seconds(0.5);
    EXPECT_FALSE(CardOpen(sim)) << "a second dump truck: " << CardText(sim);

    sim.put_down(sim.object("/Parked/DumpTruck"), -226, 0.2f, 69);  // on to the crane's bay
    sim.click(D + "/Offer/Panel/Buttons/Drive");
    sim.frames(2);
    ASSERT_TRUE(CardOpen(sim));
    EXPECT_EQ(CardText(sim).rfind("CRANE", 0), 0u) << CardText(sim);
    EXPECT_EQ(sim.world().time().time_scale, 0.0f);
    EXPECT_EQ(sim.stored(std::string(keys::ControlsCardPrefix) + "crane"), 1);
}

// A card waits behind the pause dialog and shows once the game runs again.
TEST(FreeRoamCard, WaitsForThePauseToEnd) {
    MenuSim sim;
    sim.meet_every_vehicle(false);
    sim.load_scene("FreeMode");
    Roam().pausebuttonclicked();
    sim.seconds(1.0);
    EXPECT_FALSE(CardOpen(sim));
    Roam().ResumeGame();
    sim.frames(2);
    EXPECT_TRUE(CardOpen(sim));
}

// The card read in a mission is not shown again in free roam: the first mission's dump truck, then
// free roam in the garage's dump truck.
TEST(FreeRoamCard, ACardSeenInAMissionIsNotShownAgain) {
    MenuSim sim;
    sim.meet_every_vehicle(false);
    sim.prefs().set_int(keys::TrainCurrentMode, 1);
    sim.prefs().set_int(keys::C_Level, 1);
    sim.load_scene("GamePlay");
    sim.frames(1);
    sim.click("/DialogCanvas/ObjectiveDialog/Panel/OKButton");
    sim.frames(2);
    ASSERT_TRUE(CardOpen(sim));
    EXPECT_EQ(CardText(sim).rfind("DUMP TRUCK", 0), 0u) << CardText(sim);
    sim.click(kCardOk);

    Open(sim, 0);  // the store as the mission left it
    sim.seconds(1.0);
    EXPECT_FALSE(CardOpen(sim)) << CardText(sim);
    EXPECT_EQ(sim.world().time().time_scale, 1.0f);
}

}  // namespace
}  // namespace trackbed::testing
