// The message card: shown from code in real scenes (text, buttons, the action after the card closes,
// Escape above the scene's own step, messages waiting their turn, the game held still when asked), and
// placed in a scene and opened by a button, its actions bound in the file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/menus/MessageCard.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

using game::MessageCard;

// Paths into the shared card that MessageCard::Show puts up. A card placed in a scene file lives
// under its own object's name instead, so the last test spells out its paths under /Quit.
const std::string kCard = "/MessageCard/Card";
const std::string kFirst = kCard + "/Panel/First";
const std::string kSecond = kCard + "/Panel/Second";

TEST(MessageCard, ShowsTheTextAndRunsTheChosenButtonOnceClosed) {
    // Each scene gets a fresh MenuSim, so no card or queued message carries over from the scene
    // before.
    for (const char* scene : {"MainMenu", "Garage", "FreeMode", "GamePlay"}) {
        SCOPED_TRACE(scene);
        MenuSim sim;
        sim.with_ad_manager(scene);
        sim.frames(1);
        std::vector<std::string> ran;
        // Starts true so that the check below fails both when the action never runs and when it
        // runs while the card is still open.
        bool open_when_run = true;
        // The actions capture ran and open_when_run by reference, so they may only run within this
        // pass of the loop.
        MessageCard* card = MessageCard::Show(
            sim.world(), "Test drive over",
            {{"BUY", [&] { ran.push_back("buy"); }}, {"LATER", [&] {
                                                          ran.push_back("later");
                                                          open_when_run =
                                                              MessageCard::Shared(sim.world())->IsOpen();
                                                      }}});
        ASSERT_NE(card, nullptr);
        sim.frames(1);
        EXPECT_TRUE(sim.shown(kCard));
        EXPECT_EQ(sim.text(kCard + "/Panel/Message"), "Test drive over");
        EXPECT_EQ(sim.text(kFirst + "/Label"), "BUY");
        EXPECT_EQ(sim.text(kSecond + "/Label"), "LATER");
        sim.click(kSecond);
        sim.frames(1);
        EXPECT_EQ(ran, std::vector<std::string>{"later"});
        EXPECT_FALSE(open_when_run) << "the action runs once the card is closed";
        EXPECT_FALSE(sim.shown(kCard));
        // try_click hands back whether the click took effect, so a refused click can be checked.
        // The entry count after it proves BUY did not run behind the closed card.
        EXPECT_FALSE(sim.try_click(kFirst)) << "a closed card's buttons do nothing";
        EXPECT_EQ(ran.size(), 1u);
    }
}

TEST(MessageCard, WithoutButtonsItOffersOneOkInTheMiddle) {
    MenuSim sim;
    sim.with_ad_manager("Garage");
    sim.frames(1);
    MessageCard::Show(sim.world(), "Saved");
    sim.frames(1);
    EXPECT_EQ(sim.text(kFirst + "/Label"), "OK");
    EXPECT_FALSE(sim.shown(kSecond));
    const auto first = engine::ui::rect_of(sim.object(kFirst));
    // Measured once and used again after the second Show below: the panel's middle is the fixed
    // point both button layouts are compared with.
    const auto panel = engine::ui::rect_of(sim.object(kCard + "/Panel"));
    EXPECT_NEAR(first.center().x, panel.center().x, 0.5f);
    sim.click(kFirst);
    EXPECT_FALSE(sim.shown(kCard));
    // Shown again with two buttons: they stand apart again.
    MessageCard::Show(sim.world(), "Again", {{"A", {}}, {"B", {}}});
    // With two buttons First moves to the right of the middle by more than 100 units, so the
    // centred place of the lone OK must not stick. Buttons with an empty action are valid.
    EXPECT_GT(engine::ui::rect_of(sim.object(kFirst)).center().x, panel.center().x + 100);
}

// Free roam pauses on Escape; with a card up, Escape closes the card and the drive goes on.
TEST(MessageCard, EscapeClosesTheCardBeforeTheScenesOwnStep) {
    MenuSim sim;
    sim.with_ad_manager("FreeMode");
    sim.seconds(1);
    bool ran = false;
    MessageCard::Show(sim.world(), "Hello", {{"GO", [&] { ran = true; }}});
    sim.tap(engine::platform::Key::Escape);
    EXPECT_FALSE(sim.shown(kCard));
    EXPECT_FALSE(ran) << "Escape chooses nothing";
    EXPECT_FALSE(sim.shown("/DialogCanvas/PauseDialog"));
    // A time scale of 1 shows the same key press did not also reach the scene's pause step.
    EXPECT_EQ(sim.world().time().time_scale, 1.0f);
    sim.tap(engine::platform::Key::Escape);
    EXPECT_TRUE(sim.shown("/DialogCanvas/PauseDialog")) << "with the card gone, Escape pauses again";
}

TEST(MessageCard, AMessageShownWhileAnotherIsUpWaitsItsTurn) {
    MenuSim sim;
    sim.with_ad_manager("MainMenu");
    sim.frames(1);
    MessageCard::Show(sim.world(), "first");
    // Shown before the first message is answered, so it has to queue behind it and neither replace
    // it nor get lost. The first has no buttons of its own, which is why kFirst, its OK, answers
    // it.
    MessageCard::Show(sim.world(), "second", {{"YES", {}}, {"NO", {}}});
    MessageCard* card = MessageCard::Shared(sim.world());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ShownText(), "first");
    sim.click(kFirst);
    // The card pointer fetched before the click is still the one in use: the next message is shown
    // by the same object, with its own labels.
    EXPECT_EQ(card->ShownText(), "second");
    EXPECT_EQ(card->ShownLabels(), (std::vector<std::string>{"YES", "NO"}));
    // Closing from code with nothing left in the queue leaves the card closed.
    card->Close();
    EXPECT_FALSE(card->IsOpen());
    EXPECT_EQ(sim.world().find_objects_of_type<MessageCard>(true).size(), 1u) << "one shared card per scene";
}

TEST(MessageCard, ACardThatHoldsTheGameStillLetsItRunAsBeforeOnClose) {
    MenuSim sim;
    sim.with_ad_manager("FreeMode");
    sim.seconds(1);
    // The last argument asks for the game to be held still. The empty button list still gives an
    // OK in First, so the player has a way to let the game go on.
    MessageCard::Show(sim.world(), "Wait", {}, true);
    EXPECT_EQ(sim.world().time().time_scale, 0.0f);
    sim.click(kFirst);
    EXPECT_EQ(sim.world().time().time_scale, 1.0f);
}

// A card placed in a scene file: a button opens it by name, its buttons run the file's bindings.
TEST(MessageCard, PlacedInASceneItIsOpenedAndAnsweredByTheFilesBindings) {
    // Read from the content directory rather than written out here, so the test follows changes to
    // the real template.
    std::ifstream file(std::string(TRACKBED_CONTENT_DIR) + "/templates/message_card.json");
    ASSERT_TRUE(file) << "the card template";
    const std::string card_template((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Ask opens the card by its path, /Quit. Bye starts inactive and only LEAVE's binding switches
    // it on, which makes it the trace of that answer. STAY has a label but no action.
    const std::string scene = R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ask", "components": [{"type": "RectTransform", "size_delta": [200, 100]}, {"type": "Image"},
                                       {"type": "Button", "on_click": [{"target": "/Quit", "op": "Open"}]}]},
        {"name": "Bye", "active": false, "components": [{"type": "RectTransform"}]}]},
      {"name": "Quit", "template": "message_card", "override": [
        {"path": ".", "type": "MessageCard", "CardText": "Leave the site?", "FirstLabel": "LEAVE",
         "FirstAction": [{"target": "/Canvas/Bye", "op": "set_active", "arg": true}],
         "SecondLabel": "STAY"}]}]})";
    MenuSim sim;
    sim.use_fixture({"Menu"}, {{"Menu", scene}}, {{"message_card", card_template}});
    sim.frames(1);
    EXPECT_FALSE(sim.shown("/Quit/Card"));
    // STAY is answered first, then LEAVE, so the second pass also proves that an answered card can
    // be opened again with its text and labels intact.
    for (const char* answer : {"Second", "First"}) {
        sim.click("/Canvas/Ask");
        EXPECT_EQ(sim.text("/Quit/Card/Panel/Message"), "Leave the site?");
        EXPECT_EQ(sim.text("/Quit/Card/Panel/First/Label"), "LEAVE");
        EXPECT_EQ(sim.text("/Quit/Card/Panel/Second/Label"), "STAY");
        sim.click(std::string("/Quit/Card/Panel/") + answer);
        EXPECT_FALSE(sim.shown("/Quit/Card"));
    }
    EXPECT_TRUE(sim.shown("/Canvas/Bye")) << "LEAVE runs the file's binding, STAY only closes";
}

}  // namespace
}  // namespace trackbed::testing
