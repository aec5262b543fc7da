// The working parts' keys: the key map's defaults, a remap in the settings screen (refusals, swaps),
// stored across a restart, and a vehicle's part moved by the remapped key and let go to rest.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/drive_controls.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/vehicles/ControlKeys.hpp"
#include "game/vehicles/RailBound.hpp"
#include "game/vehicles/SliderHandler.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using engine::platform::Key;
namespace keys = game::ProgressKeys;
namespace ck = game::ControlKeys;

const std::string kKeys = "/Canvas/SettingsPanel/KeysPanel";
const std::string kPrompt = kKeys + "/Panel/Prompt";

void tap(Sim& sim, Key key) {
    sim.tap(key);
}

TEST(KeyMap, DefaultsArePairsOfKeysPerPart) {
    Sim sim;
    const char* expected[] = {"T / G", "Y / H", "U / J", "I / K"};
    for (int part = 0; part < ck::kParts; ++part) EXPECT_EQ(ck::PartLabel(sim.prefs(), part), expected[part]);
    // A stored name that is no key, or one the game keeps, falls back to the default.
    sim.prefs().set_string("Key.Part1Up", "NoSuchKey");
    sim.prefs().set_string("Key.Part1Down", "W");
    EXPECT_EQ(ck::PartLabel(sim.prefs(), 0), "T / G");
}

TEST(KeyMap, TextsNameThePartKeysInPlaceOfTheirPlaceholders) {
    Sim sim;
    sim.prefs().set_string("Key.Part2Down", "N");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Raise the bed with {1+}", "Raise the bed with T"},
        {"{1+}{1-} then {2-}.", "TG then N."},
        {"{4-}", "K"},
        {"no keys here", "no keys here"},
        {"", ""},
        // Anything that is not a whole placeholder stays as written.
        {"{5+} {0-} {1*} {1+ {{2+}} {3", "{5+} {0-} {1*} {1+ {Y} {3"},
        {"ends with {", "ends with {"},
        {"{1+", "{1+"},
    };
    for (const Case& c : cases) EXPECT_EQ(ck::WithPartKeys(sim.prefs(), c.in), c.out) << c.in;
}

TEST(KeyMap, RemappedInTheSettingsScreenAndStoredAcrossARestart) {
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);
    sim.load_scene("MainMenu");
    sim.frames(1);
    sim.click("/Canvas/Buttons/Settings");
    sim.click("/Canvas/SettingsPanel/Panel/Keys");
    ASSERT_TRUE(sim.shown(kKeys));
    EXPECT_EQ(sim.text(kKeys + "/Panel/Part1/Up/Label"), "UP  T");

    sim.click(kKeys + "/Panel/Part1/Up");
    tap(sim, Key::W);  // a drive key: refused, still waiting
    EXPECT_NE(sim.text(kPrompt).find("drives the vehicle"), std::string::npos) << sim.text(kPrompt);
    EXPECT_EQ(ck::KeyFor(sim.prefs(), 0), Key::T);
    tap(sim, Key::O);
    EXPECT_EQ(sim.text(kKeys + "/Panel/Part1/Up/Label"), "UP  O");
    EXPECT_EQ(sim.prefs().get_string("Key.Part1Up"), "O");

    // Taking a key another part has swaps the two, so no key moves two parts.
    sim.click(kKeys + "/Panel/Part2/Down");
    tap(sim, Key::G);
    EXPECT_EQ(ck::KeyFor(sim.prefs(), 3), Key::G);
    EXPECT_EQ(ck::KeyFor(sim.prefs(), 1), Key::H);
    EXPECT_EQ(sim.text(kKeys + "/Panel/Part1/Down/Label"), "DOWN  H");

    sim.restart();
    EXPECT_EQ(ck::PartLabel(sim.prefs(), 0), "O / H");
    EXPECT_EQ(ck::PartLabel(sim.prefs(), 1), "Y / G");
}

// The dump truck's bed is part 1: the remapped key raises it (as a full push of its slider would), the
// other lowers it, and letting go returns the lever to rest. The slider shows its keys.
TEST(SliderKeys, TheRemappedKeyMovesTheTrucksBedAndLetsGoToRest) {
    MissionSim sim;
    sim.prefs().set_string("Key.Part1Up", "O");
    sim.start_mission(1, 1);
    sim.frames(1);
    const std::string slider = "/Canvas/Controls/TruckControls/Slider1";
    EXPECT_EQ(sim.text(slider + "/Keys"), "O / G");
    auto& input = sim.world().service<engine::platform::Input>();

    input.press(Key::T);  // the old key does nothing now
    sim.frames(2);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider1Val, 0.0f);
    input.release(Key::T);

    input.press(Key::O);
    sim.frames(2);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider1Val, 1.0f);
    input.press(Key::G);  // both held: the later one pushes
    sim.frames(1);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider1Val, -1.0f);
    input.release(Key::G);  // O still held: up again
    sim.frames(1);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider1Val, 1.0f);
    input.release(Key::O);
    sim.frames(1);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider1Val, 0.0f);

    // Part 2 (Y/H) is the gate.
    input.press(Key::H);
    sim.frames(1);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider2Val, -1.0f);
    input.release(Key::H);
    sim.frames(1);
    EXPECT_FLOAT_EQ(game::SliderHandler::Slider2Val, 0.0f);
}

// F1 opens the list of keys, with the working parts' keys as the key map has them; F1 or Escape closes it.
TEST(KeyHelp, F1ListsEveryKeyAndClosesAgain) {
    MissionSim sim;
    sim.prefs().set_string("Key.Part2Down", "L");
    sim.start_mission(1, 1);
    tap(sim, Key::F1);
    ASSERT_TRUE(sim.shown("/DialogCanvas/KeyHelp"));
    const std::string list = sim.text("/DialogCanvas/KeyHelp/Panel/Keys");
    for (const char* line : {"W / Up: gas", "Space: handbrake", "only while their key is held",
                             "Hold T / G: BED up / down", "Hold Y / L: GATE up / down", "Esc: pause"})
        EXPECT_NE(list.find(line), std::string::npos) << line << " in\n" << list;
    // The list covers the timer: the countdown stands still under it, as under the pause dialog.
    const std::string time = sim.text(gameplay::kTime);
    sim.seconds(3);
    EXPECT_EQ(sim.text(gameplay::kTime), time);
    tap(sim, Key::F1);
    EXPECT_FALSE(sim.shown("/DialogCanvas/KeyHelp"));
    EXPECT_EQ(sim.world().time().time_scale, 1.0f);
    tap(sim, Key::F1);
    tap(sim, Key::Escape);
    EXPECT_FALSE(sim.shown("/DialogCanvas/KeyHelp"));
    EXPECT_FALSE(sim.shown(gameplay::kPause)) << "Escape closes the list first";
    sim.frames(1);
    EXPECT_EQ(sim.world().time().time_scale, 1.0f) << "closed by Escape, the game runs again";
}

// The works train only drives: its steering buttons or wheel and the parts' panels used to stay on screen
// (and the F1 list offered slider keys) although none of them moves it. No mission drives it at present:
// it takes the place of a mission's truck before the mission's first frame, set on rails as a mission
// sets it.
TEST(KeyHelp, TheWorksTrainShowsOnlyItsPedalsAndListsItsOwnKeys) {
    MissionSim sim;
    sim.prefs().set_int(keys::Controls, 2);  // the steering wheel scheme
    sim.load_mission(1, 9);
    const std::string c = gameplay::kControls;
    engine::GameObject& mission = sim.object("/Missions/Mission09");
    sim.object("/Missions/Mission09/Truck").set_active(false);
    engine::GameObject* train = sim.world().instantiate_template("vehicle_works_train", &mission);
    ASSERT_NE(train, nullptr);
    train->add_component<game::RailBound>()->steering = {&sim.object(c + "/DriveButtons/SteerButtons"),
                                                         &sim.object(c + "/SteeringWheel")};
    sim.frames(1);
    sim.click(gameplay::kStart);
    sim.frames(1);
    auto check_screen = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(sim.shown(c + "/DriveButtons/Race"));
        EXPECT_TRUE(sim.shown(c + "/DriveButtons/Brake"));
        EXPECT_FALSE(sim.shown(c + "/DriveButtons/SteerButtons"));
        EXPECT_FALSE(sim.shown(c + "/SteeringWheel"));
        for (const char* panel : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls",
                                  "WaterControls", "ConcreteControls"})
            EXPECT_FALSE(sim.shown(c + "/" + panel)) << panel;
    };
    check_screen("at the start");
    sim.click(gameplay::kPauseButton);
    sim.click(std::string(gameplay::kPause) + "/Panel/ButtonsOption");
    sim.frames(1);
    check_screen("after choosing the buttons in the pause dialog");

    tap(sim, Key::F1);
    ASSERT_TRUE(sim.shown("/DialogCanvas/KeyHelp"));
    const std::string list = sim.text("/DialogCanvas/KeyHelp/Panel/Keys");
    for (const char* line : {"W / Up: forwards", "S / Down: brake", "no steering", "Esc: pause"})
        EXPECT_NE(list.find(line), std::string::npos) << line << " in\n" << list;
    EXPECT_EQ(list.find("slider"), std::string::npos) << list;
    EXPECT_EQ(list.find("A D"), std::string::npos) << list;
}

// The drive keys press the on-screen drive buttons; releasing either of two held keys clears the button.
TEST(DriveKeys, PressTheOnScreenButtons) {
    MissionSim sim;
    sim.start_mission(1, 1);
    auto* race = sim.object("/Canvas/Controls/DriveButtons/Race").get_component<engine::ui::DriveButton>();
    ASSERT_NE(race, nullptr);
    auto& input = sim.world().service<engine::platform::Input>();
    input.press(Key::W);
    sim.frames(1);
    EXPECT_TRUE(race->is_pressed);
    input.press(Key::UpArrow);
    sim.frames(1);
    input.release(Key::UpArrow);
    sim.frames(1);
    EXPECT_FALSE(race->is_pressed) << "the release of either key clears the button";
    input.release(Key::W);
}

}  // namespace
}  // namespace trackbed::testing
