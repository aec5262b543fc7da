// CoinManagerScript: each pick-up is an addition made inside the store, so cash earned elsewhere since the
// scene started (a mission's reward, a video, another game on the same store) is never overwritten.
#include "game/mission/CoinManagerScript.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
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
    cointCount = world().prefs().add_int(ProgressKeys::Cash, amount);
    if (auto* text = coinText.get()) text->text = std::to_string(cointCount);
    if (auto* source = audioSource.get()) source->play_one_shot(coinSound, 1.0f);
}

}  // namespace trackbed::game
