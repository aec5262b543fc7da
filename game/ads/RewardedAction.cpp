// RewardedAction: the video request, the once-only grant and the notice.
#include "game/ads/RewardedAction.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/AdManager.hpp"

namespace trackbed::game {

void RewardedAction::Show() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        ShowNotice("NO VIDEOS RIGHT NOW, TRY AGAIN LATER");
        return;
    }
    if (!ads->CanShowRewardedAd()) {
        // Asked for anyway, so that a later tap finds one; the earlier reward callback stays as it was.
        const std::string why = ads->RewardedWaitNotice();
        ads->LoadRewardedAd();
        ShowNotice(why);
        return;
    }
    const std::uint64_t request = ++request_;
    granted_ = false;
    // The reward arrives from the ad network some frames later; this action may be gone by then.
    engine::Ref<RewardedAction> self(this);
    ads->ShowRewardedAd([self, request] {
        if (RewardedAction* action = self.get()) action->Grant(request);
    });
}

void RewardedAction::Grant(std::uint64_t request) {
    // One grant per video: a network that reports the reward twice does not pay twice.
    if (request != request_ || granted_) {
        engine::Log::info("RewardedAction: " + game_object().path() +
                          " has already granted this video's reward");
        return;
    }
    granted_ = true;
    OnReward.call();
}

void RewardedAction::ShowNotice(const std::string& why) {
    engine::Log::info(std::string("RewardedAction: ") + game_object().path() + ": " + why +
                      "; nothing granted");
    if (!NotAvailable) return;
    // The notice says why and when to try again; without a manager it keeps the scene's own wording.
    if (AdManager::Instance)
        if (auto* text = NotAvailable->get_component_in_children<engine::ui::Text>(true)) text->text = why;
    notice_.Show(*this, NotAvailable, NoticeSeconds);  // a second tap shows it for the full time again
}

void RewardedAction::on_disable() {
    // Routines stop with the object: a notice that was up would otherwise stay up for good.
    notice_.Hide();
}

}  // namespace trackbed::game
