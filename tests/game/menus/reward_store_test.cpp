// The reward store through the real Store scene: each offer counts its own videos under
// "GetWatchVideo" + k, pays its cash when the count is reached and starts again from 0, and shows its
// counter as it was left when the store is opened again.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/StoreScript.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;

std::string Offer(int k) {
    return "/Canvas/Offers/Offer" + std::to_string(k);
}

// One video watched to its end for offer k, through the offer's button.
void Watch(MenuSim& sim, int k) {
    sim.video_ready();
    sim.click(Offer(k) + "/Watch");
    sim.frames(1);
    sim.watch_video();
}

TEST(Store, OpensWithEachOffersRewardAndStoredCount) {
    MenuSim sim;
    sim.prefs().set_int(keys::Cash, 250);
    sim.prefs().set_int(keys::WatchVideoKey(2), 4);
    sim.with_ad_manager("Store");
    sim.frames(1);
    EXPECT_EQ(sim.text("/Canvas/CashBox/CashText"), "250");
    const char* counts[] = {"0 / 1", "0 / 3", "4 / 5", "0 / 10"};
    const char* rewards[] = {"300", "1500", "3000", "8000"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sim.text(Offer(k) + "/Count"), counts[k]);
        EXPECT_EQ(sim.text(Offer(k) + "/Reward"), rewards[k]);
    }
}

// Offer 1 needs 3 videos and pays 1500; its cycles leave offer 0's count alone, and offer 0 (one video)
// pays on every video.
TEST(Store, AnOfferPaysOncePerCycleAndTheOffersCountApart) {
    MenuSim sim;
    sim.with_ad_manager("Store");
    sim.frames(1);
    Watch(sim, 1);
    EXPECT_EQ(sim.text(Offer(1) + "/Count"), "1 / 3");
    Watch(sim, 1);
    EXPECT_EQ(sim.text(Offer(1) + "/Count"), "2 / 3");
    EXPECT_EQ(sim.stored(keys::Cash, 0), 0);
    Watch(sim, 1);
    EXPECT_EQ(sim.text(Offer(1) + "/Count"), "0 / 3");
    EXPECT_EQ(sim.stored(keys::Cash), 1500);
    EXPECT_EQ(sim.stored(keys::WatchVideoKey(1)), 0);
    EXPECT_EQ(sim.text(Offer(0) + "/Count"), "0 / 1");
    EXPECT_EQ(sim.stored(keys::WatchVideoKey(0), -1), -1) << "offer 0 was never counted";

    Watch(sim, 1);
    EXPECT_EQ(sim.text(Offer(1) + "/Count"), "1 / 3") << "the next cycle";
    for (int i = 0; i < 2; ++i) {
        Watch(sim, 0);
        EXPECT_EQ(sim.text(Offer(0) + "/Count"), "0 / 1");
    }
    EXPECT_EQ(sim.stored(keys::Cash), 1500 + 2 * 300);
    EXPECT_EQ(sim.text(Offer(1) + "/Count"), "1 / 3");
    EXPECT_EQ(sim.text("/Canvas/CashBox/CashText"), "2100");
}

TEST(Store, AVideoClosedEarlyCountsNothing) {
    MenuSim sim;
    sim.with_ad_manager("Store");
    sim.frames(1);
    sim.video_ready();
    sim.click(Offer(2) + "/Watch");
    sim.frames(1);
    sim.ads().raise_hidden(sim.ad_manager().rewardedAdID);
    sim.frames(1);
    EXPECT_EQ(sim.stored(keys::WatchVideoKey(2), 0), 0);
    EXPECT_EQ(sim.text(Offer(2) + "/Count"), "0 / 5");
}

TEST(Store, CountsSurviveLeavingAndReopeningTheStore) {
    MenuSim sim;
    sim.with_ad_manager("Store");
    sim.frames(1);
    Watch(sim, 3);
    Watch(sim, 3);
    sim.click("/Canvas/Back");
    sim.frames(2);
    ASSERT_EQ(sim.scene(), "MainMenu");
    sim.load_scene("Store");
    sim.frames(1);
    EXPECT_EQ(sim.text(Offer(3) + "/Count"), "2 / 10");
    EXPECT_EQ(sim.text(Offer(1) + "/Count"), "0 / 3");
}

// A video counted before any offer was picked counts for offer 0; a scene binding that names an offer
// the store does not have counts nothing (and says so) instead of reading past the offers.
TEST(Store, TheOfferCountedIsTheLastOnePicked) {
    MenuSim sim;
    sim.with_ad_manager("Store");
    sim.frames(1);
    auto* store = game::StoreScript::instance.get();
    ASSERT_NE(store, nullptr);
    store->WatchStatus();
    EXPECT_EQ(sim.stored(keys::Cash), 300);
    EXPECT_TRUE(sim.logged("Watch Status Called"));
    store->ShowRewardedAd(7);
    store->WatchStatus();
    EXPECT_EQ(sim.stored(keys::WatchVideoKey(7), -1), -1);
    EXPECT_TRUE(sim.logged(
        "StoreScript: a video was counted for offer 7, but the store has 4 offers; nothing counted"));
    store->UpdateCashText(50);
    EXPECT_EQ(sim.stored(keys::Cash), 350);
    EXPECT_EQ(sim.text("/Canvas/CashBox/CashText"), "350");
}

}  // namespace
}  // namespace trackbed::testing
