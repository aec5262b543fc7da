// The settings screen's music switch: two buttons, one visible at a time, and the stored "Music" choice.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class MusicSettingsScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> musicOn;   // the button that switches music on (shown while off)
    engine::Ref<engine::GameObject> musicOFF;  // the button that switches music off (shown while on)

    // Each time the screen opens: the buttons show whether the surviving music object is muted now (the
    // picture only; nothing is stored). A scene's own default would claim "on" after the player had
    // switched the music off in an earlier visit.
    void on_enable() override;

    void MusicClicked_ON();
    void MusicClicked_OFF();
};

}  // namespace trackbed::game
