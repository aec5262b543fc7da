// CoinManagerScript: the stored cash is re-read at every pick-up, so cash earned elsewhere since the
// scene started (a mission's reward, a video) is never overwritten by a stale count.
#include "game/mission/CoinManagerScript.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/Cash.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

engine::Ref<CoinManagerScript> CoinManagerScript::instance;
int CoinManagerScript::cointCount = 0;

void CoinManagerScript::start() {
    instance = this;
    if (auto* text = coinText.get())
        text->text = std::to_string(world().prefs().get_int(ProgressKeys::Cash, 0));
}

void CoinManagerScript::AddCoins(int amount) {
    auto& prefs = world().prefs();
    cointCount = CashPlus(prefs.get_int(ProgressKeys::Cash, 0), amount);
    if (auto* text = coinText.get()) text->text = std::to_string(cointCount);
    prefs.set_int(ProgressKeys::Cash, cointCount);
    if (auto* source = audioSource.get()) source->play_one_shot(coinSound, 1.0f);
}

}  // namespace trackbed::game
