/*
 * Counts watched videos per offer and pays cash when an offer's count is reached. ShowRewardedAd
 * stores the chosen offer in CurrentVideoNo, and WatchStatus later counts one video for it, so the
 * choice has to come first. Counts and cash live in the prefs store, and the texts are filled from
 * there.
 */
#include "game/menus/StoreScript.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

engine::Ref<StoreScript> StoreScript::instance;

// The shortest of the four lists sets the limit, so an index below it is valid in each: sizes 4,
// 4, 3 and 4 give 3 offers.
int StoreScript::Offers() const {
    return static_cast<int>(
        std::min({numberOfvideo.size(), reward.size(), watchvideoCount.size(), rewardText.size()}));
}

void StoreScript::start() {
    ShowCash(money);
    instance = this;
    const int offers = Offers();
    if (static_cast<std::size_t>(offers) != numberOfvideo.size() ||
        static_cast<std::size_t>(offers) != reward.size() ||
        static_cast<std::size_t>(offers) != watchvideoCount.size() ||
        static_cast<std::size_t>(offers) != rewardText.size())
        engine::Log::error("StoreScript: " + game_object().path() +
                           ": numberOfvideo, reward, watchvideoCount and "
                           "rewardText have " +
                           std::to_string(numberOfvideo.size()) + ", " + std::to_string(reward.size()) +
                           ", " + std::to_string(watchvideoCount.size()) + " and " +
                           std::to_string(rewardText.size()) + " entries; showing the first " +
                           std::to_string(offers) + " offers");
    // The loop counter is a member, so nextvideoNo is left equal to offers afterwards.
    for (nextvideoNo = 0; nextvideoNo < offers; ++nextvideoNo) ShowCount(nextvideoNo);
    for (int k = 0; k < offers; ++k)
        if (auto* t = rewardText[static_cast<std::size_t>(k)].get())
            t->text = std::to_string(reward[static_cast<std::size_t>(k)]);
}

void StoreScript::update() {
    ShowCash(money);
}

void StoreScript::ShowRewardedAd(int no) {
    CurrentVideoNo = no;
}

void StoreScript::WatchStatus() {
    const int k = CurrentVideoNo;
    // ShowRewardedAd stores its number unchecked, so the range is tested here before it indexes
    // the lists.
    if (k < 0 || k >= Offers()) {
        engine::Log::error("StoreScript: a video was counted for offer " + std::to_string(k) +
                           ", but the store has " + std::to_string(Offers()) + " offers; nothing counted");
        return;
    }
    const std::string key = ProgressKeys::WatchVideoKey(k);
    const auto i = static_cast<std::size_t>(k);
    // The count and, when it completes the offer, the payout and the count's return to 0 are one change.
    world().prefs().change([&](engine::prefs::Store::Batch& batch) {
        // add_int returns the new total. With 5 videos needed, totals 1 to 4 leave here with only
        // the count stored; the fifth adds the reward and sets the count to 0.
        if (batch.add_int(key, 1) != numberOfvideo[i]) return;
        batch.add_int(ProgressKeys::Cash, reward[i]);
        batch.set_int(key, 0);
    });
    engine::Log::info("Watch Status Called");
    // Read back after the change, so a completed offer of 5 shows "0 / 5".
    ShowCount(k);
    ShowCash(money);
    // This text is refreshed only here, whereas money is also rewritten by update.
    ShowCash(cashtext);
}

void StoreScript::UpdateCashText(int newCoins) {
    world().prefs().add_int(ProgressKeys::Cash, newCoins);
    ShowCash(money);
}

void StoreScript::ShowCash(const engine::Ref<engine::ui::Text>& text) {
    if (auto* t = text.get()) t->text = std::to_string(world().prefs().get_int(ProgressKeys::Cash, 0));
}

void StoreScript::ShowCount(int k) {
    const auto i = static_cast<std::size_t>(k);
    if (auto* t = watchvideoCount[i].get())
        t->text = std::to_string(world().prefs().get_int(ProgressKeys::WatchVideoKey(k), 0)) + " / " +
                  std::to_string(numberOfvideo[i]);
}

}  // namespace trackbed::game
