// A test button's rewarded video through the ad manager: the reward writes "Reward Given" to the log.
#pragma once

#include <functional>

#include "engine/core/component.hpp"

namespace trackbed::game {

class TestScript : public engine::Component {
  public:
    void ShowRewardedVideo();

  private:
    std::function<void()> reward_;  // made on the first call, reused after
};

}  // namespace trackbed::game
