// The level selection's mode panel, the switch between the two modes' level panels, the mode-2 level
// list (keys "TrainCurrentLevel" and "TrainLockedLevel") and the start of a mode-2 mission.
#pragma once

#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class LevelSelecionHandler : public engine::Component {
  public:
    static constexpr float LoadDelay = 5.0f;  // game seconds of loading screen before the mission loads

    // [0] the root of the level panels, [1] the mode-1 panel, [2] the mode-2 panel.
    std::vector<engine::Ref<engine::GameObject>> Levels;
    // The mode-2 level items; entry i is level i+1.
    std::vector<engine::Ref<engine::GameObject>> LevelContent;
    engine::Ref<engine::GameObject> Modes;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> nextfortrain;
    engine::Ref<engine::GameObject> nextforrailstation;
    engine::Ref<engine::GameObject> adscaller;
    engine::Ref<engine::audio::AudioSource> buttonclick;
    engine::Ref<engine::ui::Text> cashText;

    void on_enable() override { MakeiTEnable(); }
    void start() override;
    void update() override;

    // Opens the screen fresh, or straight on the stored mode's level panel on the way back from a mission.
    void MakeiTEnable();
    void SelectGameMode(int mode);
    void SelectTrainlevel(int currentLevel);
    void OffAllGlowChild();
    void OffSkiplevelButton();
    void GrantLevelReward();
    void UnlockLevelOnVideo();
    void NextButtonClick();
    void LoadNextScene();

  private:
    void ShowPanel(std::size_t index, bool shown);
    void OpenMode1();
    void OpenMode2();
    void PlayClick();
    int ItemCount() const { return static_cast<int>(LevelContent.size()); }
};

}  // namespace trackbed::game
