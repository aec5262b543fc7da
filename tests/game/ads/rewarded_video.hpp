// The start-up scene's ad manager in a test world, on the harness's scripted ad network, and what a
// player does with a rewarded video: the test decides whether one is loaded and how the player leaves it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>

#include "engine/core/world.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "game/ads/AdManager.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {

class RewardedVideo {
  public:
    // The ad manager as the start-up scene creates it (it survives scene loads), started and with the SDK
    // initialised; two frames.
    explicit RewardedVideo(Sim& sim) : sim_(sim) {
        sim.prefs().set_int(game::ProgressKeys::FirstStart, 1);  // the privacy policy accepted earlier
        sim.world().create_object("AdManager")->add_component<game::AdManager>();
        sim.frames(1);
        sim.ads().raise_initialised();
        sim.frames(1);
    }

    game::AdManager& manager() {
        game::AdManager* m = game::AdManager::Instance.get();
        if (!m) throw std::runtime_error("the ad manager is gone");
        return *m;
    }
    // Whether the next request finds a video loaded.
    void ready(bool loaded = true) {
        sim_.ads().set_ready(engine::services::AdFormat::Rewarded, manager().rewardedAdID, loaded);
    }
    // A rewarded video is on screen.
    bool showing() {
        const auto shown = sim_.ads().showing();
        return shown && shown->format == engine::services::AdFormat::Rewarded;
    }
    // How many rewarded videos the game asked the network to show.
    std::size_t shows() {
        return sim_.ads().count_calls(engine::services::AdOperation::Show,
                                      engine::services::AdFormat::Rewarded);
    }
    // The player sits through the video: its reward, then it closes. One frame.
    void watch_to_end() {
        ASSERT_TRUE(showing()) << "no rewarded video on screen to watch";
        sim_.ads().raise_reward(manager().rewardedAdID);
        sim_.ads().raise_hidden(manager().rewardedAdID);
        sim_.frames(1);
    }
    // The player closes the video before its end: no reward. One frame.
    void close_early() {
        ASSERT_TRUE(showing()) << "no rewarded video on screen to close";
        sim_.ads().raise_hidden(manager().rewardedAdID);
        sim_.frames(1);
    }

  private:
    Sim& sim_;
};

}  // namespace trackbed::testing
