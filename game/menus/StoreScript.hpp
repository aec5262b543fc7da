// The reward store: offer k pays reward[k] cash once numberOfvideo[k] rewarded videos have been watched
// for it. Each offer's count lives in the store under "GetWatchVideo" + k and starts again from 0 when
// it pays. The offer buttons pick the offer (ShowRewardedAd) and ask for a video whose grant is
// WatchStatus.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class StoreScript : public engine::Component {
  public:
    std::vector<int> numberOfvideo;                              // videos needed, per offer
    std::vector<int> reward;                                     // cash paid, per offer
    std::vector<engine::Ref<engine::ui::Text>> watchvideoCount;  // "2 / 5", per offer
    std::vector<engine::Ref<engine::ui::Text>> rewardText;       // the reward, per offer
    engine::Ref<engine::ui::Text> money;                         // the cash, every frame
    engine::Ref<engine::ui::Text> cashtext;                      // the cash, after each video
    engine::Ref<engine::GameObject> erroPanel;                   // kept for the scene; not used
    static engine::Ref<StoreScript> instance;

    void start() override;   // the cash, instance, every offer's lines
    void update() override;  // the cash

    void ShowRewardedAd(int no);        // the offer the next watched video counts for
    void WatchStatus();                 // one watched video for that offer; pays when due
    void UpdateCashText(int newCoins);  // newCoins more cash

    int Offers() const;  // offers with all four entries

  private:
    void ShowCash(const engine::Ref<engine::ui::Text>& text);
    void ShowCount(int k);

    int CurrentVideoNo = 0;
    int nextvideoNo = 0;
};

}  // namespace trackbed::game
