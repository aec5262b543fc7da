// Every button that opens an outside address answers visibly when nothing can open it: the opener
// cannot be started, or it ends without showing the address. A card then shows the address, and its COPY
// button puts the address on the clipboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/ui/ui_actions.hpp"
#include "game/ads/AdManager.hpp"
#include "game/menus/MessageCard.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/mission_harness.hpp"
#include "tests/support/stand_in_opener.hpp"

namespace trackbed::testing {
namespace {

using engine::services::AdFormat;
using engine::services::AdOperation;
namespace gp = gameplay;

// No opener on PATH at all while it lives.
class NoOpener {
  public:
    NoOpener() : old_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", empty_.path().c_str(), 1);
    }
    ~NoOpener() { setenv("PATH", old_path_.c_str(), 1); }

  private:
    TempDir empty_;
    std::string old_path_;
};

enum class Opener { Missing, Fails };

// The opener as the case wants it, for as long as the case runs.
struct OpenerFor {
    explicit OpenerFor(Opener way) {
        if (way == Opener::Missing)
            none.emplace();
        else
            failing.emplace(3);  // "no program found to show it", as the desktop's opener says
    }
    std::optional<NoOpener> none;
    std::optional<StandInOpener> failing;
};

// The card shows `address` with COPY and CLOSE; COPY puts it on the clipboard and says so.
// `under_card` runs once the card shows, before COPY is pressed.
void ExpectAddressCard(Sim& sim, const std::string& address, const std::string& context,
                       const std::function<void()>& under_card = {}) {
    sim.world().service<engine::platform::Application>().finish_openers();
    sim.frames(1);
    game::MessageCard* card = game::MessageCard::Shared(sim.world());
    ASSERT_TRUE(card && card->IsOpen()) << context << ": no card";
    EXPECT_NE(card->ShownText().find(address), std::string::npos) << context << ": " << card->ShownText();
    EXPECT_EQ(card->ShownLabels(), (std::vector<std::string>{"COPY", "CLOSE"})) << context;
    if (under_card) under_card();
    ASSERT_TRUE(card->FirstButton) << context;
    const auto refused = engine::ui::click(sim.world(), card->FirstButton.get()->path());
    ASSERT_FALSE(refused) << context << ": COPY cannot be pressed: " << *refused;
    sim.frames(1);
    EXPECT_EQ(sim.world().service<engine::platform::Clipboard>().last_copied(), address) << context;
    EXPECT_TRUE(card->IsOpen()) << context << ": the copy is confirmed";
    EXPECT_EQ(card->ShownText(), "THE ADDRESS IS ON THE CLIPBOARD") << context;
}

struct MenuButton {
    const char* name;
    std::function<void(MenuSim&)> press;
    std::string address;
};

const std::vector<MenuButton>& MenuButtons() {
    static const auto accept = [](MenuSim& sim) { sim.click("/Canvas/PrivacyDialog/Panel/Accept"); };
    static const std::vector<MenuButton> buttons = {
        {"RATE US",
         [](MenuSim& sim) {
             accept(sim);
             sim.click("/Canvas/Buttons/Like");
         },
         "https://store.example.com/store/apps/details?id=com.example.trackbed"},
        {"MORE GAMES",
         [](MenuSim& sim) {
             accept(sim);
             sim.click("/Canvas/Buttons/MoreApps");
         },
         "https://store.example.com/store/apps/developer?id=Trackbed+Games"},
        {"READ POLICY", [](MenuSim& sim) { sim.click("/Canvas/PrivacyDialog/Panel/Read"); },
         "https://trackbed.example.com/privacy-policy.html"},
        {"an ad's Visit",
         [](MenuSim& sim) {
             accept(sim);
             auto& m = sim.ad_manager();
             sim.ads().click_address = "https://ads.example.com/offer";
             sim.ads().set_ready(AdFormat::Interstitial, m.interstitialID, true);
             m.ShowMainMenuInterstitial();
             ASSERT_TRUE(sim.ads().showing());
             sim.ads().raise_clicked(m.interstitialID);
             sim.frames(1);
         },
         "https://ads.example.com/offer"},
    };
    return buttons;
}

TEST(AddressCard, MenuButtonsShowTheAddressWhenNothingCanOpenIt) {
    for (const Opener way : {Opener::Missing, Opener::Fails}) {
        for (const MenuButton& b : MenuButtons()) {
            const std::string context =
                std::string(b.name) + (way == Opener::Missing ? ", no opener" : ", the opener fails");
            OpenerFor opener(way);
            MenuSim sim;
            sim.with_ad_manager("MainMenu");
            sim.frames(1);
            b.press(sim);
            const bool ad = b.address.find("ads.example.com") != std::string::npos;
            ExpectAddressCard(sim, b.address, context, [&] {
                if (!ad) return;
                EXPECT_EQ(sim.ads().count_calls(AdOperation::CloseShowing), 1u)
                    << context << ": the ad makes way for the card";
                sim.ads().raise_hidden(sim.ad_manager().interstitialID);  // as the network then closes it
                sim.frames(1);
            });
        }
    }
}

TEST(AddressCard, TheRateDialogShowsTheStoreLinkWhenNothingCanOpenIt) {
    for (const Opener way : {Opener::Missing, Opener::Fails}) {
        OpenerFor opener(way);
        MissionSim sim;
        sim.start_mission(1, 1);
        sim.controller().ShowGameComplete();
        sim.seconds(3.05);
        sim.click(std::string(gp::kComplete) + "/Panel/RateUsButton");
        sim.click(std::string(gp::kRate) + "/Panel/RateButton");
        ExpectAddressCard(sim, "market://details?id=com.example.trackbed",
                          way == Opener::Missing ? "no opener" : "the opener fails");
    }
}

// An opener that did its work leaves no card behind.
TEST(AddressCard, NoCardWhenTheAddressOpened) {
    StandInOpener opener;
    MenuSim sim;
    sim.load_scene("MainMenu");
    sim.frames(1);
    sim.click("/Canvas/PrivacyDialog/Panel/Read");
    sim.world().service<engine::platform::Application>().finish_openers();
    sim.frames(2);
    EXPECT_EQ(opener.opened(sim.world()), "https://trackbed.example.com/privacy-policy.html");
    const game::MessageCard* card = game::MessageCard::Shared(sim.world());
    EXPECT_FALSE(card && card->IsOpen());
}

}  // namespace
}  // namespace trackbed::testing
