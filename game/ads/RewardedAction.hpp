// A reward that a button promises for watching a video: Show() asks the ad manager for a rewarded video,
// and only when the network reports the reward are the OnReward calls made (written like a button's
// on_click bindings, so the scene names the target and the operation and both are checked when the file
// loads). Without an ad manager, or with no video to show right now, the NotAvailable notice shows for a
// moment, saying why and when to try again, and nothing is granted; a video closed before its end grants
// nothing either.
//
// The game keeps running while a video is on screen: the ad network's watch clock counts game time, so
// freezing the game would keep the reward from ever coming. The notice counts real seconds, so it also
// goes away behind a frozen dialog.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/binding.hpp"
#include "game/ads/TimedNotice.hpp"

namespace trackbed::game {

class RewardedAction : public engine::Component {
  public:
    engine::ui::ClickBindings OnReward;            // the grant, made once per video watched to its end
    engine::Ref<engine::GameObject> NotAvailable;  // "no video right now" notice; optional
    float NoticeSeconds = 1.5f;                    // real seconds the notice stays up

    // Asks for a rewarded video for this action; a later Show() replaces the request.
    void Show();
    void on_disable() override;

  private:
    void ShowNotice(const std::string& why);
    void Grant(std::uint64_t request);

    std::uint64_t request_ = 0;  // the latest request; a reward for an earlier one is not ours
    bool granted_ = true;        // the latest request has paid (or there is none)
    TimedNotice notice_;
};

}  // namespace trackbed::game
