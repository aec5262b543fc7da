// The coin counter of a scene that holds coins: shows the player's cash and adds each collected coin to
// the stored "Cash" at once, with the coin sound. Scenes with coins hold exactly one.
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class CoinManagerScript : public engine::Component {
  public:
    static engine::Ref<CoinManagerScript> instance;  // the scene's coin counter, set when it starts
    engine::Ref<engine::ui::Text> coinText;          // shows the player's cash
    static int cointCount;                           // the cash after the last coin
    engine::Ref<engine::audio::AudioSource> audioSource;
    engine::audio::ClipRef coinSound;

    void start() override;
    // Adds `amount` to the stored cash (saturating), shows it and plays the coin sound.
    void AddCoins(int amount);
};

}  // namespace trackbed::game
