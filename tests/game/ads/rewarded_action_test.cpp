// The video-reward action on its own: one grant per watched video, a reward that outlives its action,
// the notice in real time, and the scene file's check of the grant it names.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/world.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/RewardedAction.hpp"
#include "tests/game/ads/rewarded_video.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using engine::services::AdFormat;
using engine::services::AdOperation;
using game::RewardedAction;

// What a reward buys in these scenes: one count per grant.
class RewardCounter : public engine::Component {
  public:
    int grants = 0;
    void Grant() { ++grants; }
};

constexpr const char* kScene = R"({"objects": [
  {"name": "Shop", "components": [{"type": "RewardCounter"}]},
  {"name": "Watch", "components": [{"type": "RewardedAction", "OnReward": [{"target": "/Shop", "op": "Grant"}],
                                     "NotAvailable": "/Notice", "NoticeSeconds": 1.5}]},
  {"name": "Notice", "active": false, "children": [{"name": "Text", "components": [{"type": "Text", "text": "NO VIDEO"}]}]}
]})";

class ShopSim : public Sim {
  public:
    explicit ShopSim(const std::string& scene = kScene) {
        engine::reflect::Registry::instance()
            .add<RewardCounter>("RewardCounter")
            .op("Grant", &RewardCounter::Grant);
        use_fixture({"Shop"}, {{"Shop", scene}});
    }
    RewardedAction& action() { return *object("/Watch").get_component<RewardedAction>(); }
    int grants() { return object("/Shop").get_component<RewardCounter>()->grants; }
    bool notice() { return object("/Notice").active_self(); }
    void tap() { world().call(action(), "Show"); }
};

TEST(RewardedAction, GrantsOncePerWatchedVideo) {
    ShopSim sim;
    RewardedVideo video(sim);
    video.ready();
    sim.tap();
    ASSERT_TRUE(video.showing());
    EXPECT_EQ(sim.grants(), 0);
    // A network that reports the reward twice for one video pays once.
    sim.ads().raise_reward(video.manager().rewardedAdID);
    sim.ads().raise_reward(video.manager().rewardedAdID);
    sim.frames(1);
    EXPECT_EQ(sim.grants(), 1);
    video.close_early();  // closed after the reward: the reward stands
    EXPECT_EQ(sim.grants(), 1);

    // The next video pays again.
    video.ready();
    sim.tap();
    video.watch_to_end();
    EXPECT_EQ(sim.grants(), 2);
    EXPECT_FALSE(sim.notice());
}

TEST(RewardedAction, AClosedPacingWindowGrantsNothingAndAsksForTheNextVideo) {
    ShopSim sim;
    RewardedVideo video(sim);
    video.ready();
    sim.ads().set_ready(AdFormat::Interstitial, video.manager().interstitialID, true);
    video.manager().ShowGamePlayInterstitial();  // closes the window for 30 s
    sim.ads().raise_hidden(video.manager().interstitialID);
    sim.frames(1);
    sim.ads().clear_calls();

    sim.tap();
    EXPECT_FALSE(video.showing());
    EXPECT_EQ(video.shows(), 0u);
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Load, AdFormat::Rewarded), 1u);
    EXPECT_TRUE(sim.notice());
    EXPECT_EQ(sim.object("/Notice/Text").get_component<engine::ui::Text>()->text.rfind("NEXT VIDEO IN ", 0),
              0u)
        << "the notice says when the next video can show";
    // A reward event nobody asked for (no video of this action was shown) pays nothing.
    sim.ads().raise_reward(video.manager().rewardedAdID);
    sim.frames(1);
    EXPECT_EQ(sim.grants(), 0);
}

TEST(RewardedAction, ARewardAfterTheActionIsGoneIsDropped) {
    ShopSim sim;
    RewardedVideo video(sim);
    video.ready();
    sim.tap();
    ASSERT_TRUE(video.showing());
    sim.world().destroy(&sim.object("/Watch"));
    sim.frames(1);
    video.watch_to_end();  // no crash, and the shop's count does not move
    EXPECT_EQ(sim.grants(), 0);
}

TEST(RewardedAction, TheNoticeCountsRealSecondsAndGoesWithItsAction) {
    ShopSim sim;                           // no ad manager at all
    sim.world().time().time_scale = 0.0f;  // a frozen dialog: game-time waits would never end
    sim.tap();
    EXPECT_TRUE(sim.notice());
    EXPECT_EQ(sim.grants(), 0);
    sim.frames(60);  // one real second
    EXPECT_TRUE(sim.notice());
    sim.tap();  // a second tap shows it for the full time again
    sim.frames(80);
    EXPECT_TRUE(sim.notice());
    sim.frames(15);
    EXPECT_FALSE(sim.notice());

    // Hidden along with the button that showed it: its routine stops there, the notice must not stay up.
    sim.tap();
    ASSERT_TRUE(sim.notice());
    sim.object("/Watch").set_active(false);
    EXPECT_FALSE(sim.notice());
    sim.object("/Watch").set_active(true);
    sim.frames(200);
    EXPECT_FALSE(sim.notice());
}

TEST(RewardedAction, TheSceneFileNamesAGrantThatExists) {
    std::string scene = kScene;
    scene.replace(scene.find("\"Grant\""), 7, "\"Gift\"");
    try {
        ShopSim sim(scene);
        FAIL() << "a grant naming no operation loaded";
    } catch (const engine::reflect::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("OnReward/0/op"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Gift"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace trackbed::testing
