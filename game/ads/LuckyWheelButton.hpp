// A scene's lucky-wheel button: asks the ad manager to open the wheel on top of the scene. Without a
// connection the wheel cannot open; the Offline notice says so for a moment instead of nothing at all.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/ads/TimedNotice.hpp"

namespace trackbed::game {

class LuckyWheelButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Offline;  // optional notice
    float NoticeSeconds = 2.0f;               // real seconds

    void Open();
    void on_disable() override;

  private:
    TimedNotice notice_;
};

}  // namespace trackbed::game
