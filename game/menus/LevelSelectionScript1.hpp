// The mode-1 level map (keys "T_Levels" and "C_Level"): locks, the selection glow, the description box
// with the level's objective, the vehicle preview while a mission loads, and the free-roam and back
// buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/follow_camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace trackbed::game {

class LevelSelectionScript1 : public engine::Component {
  public:
    static constexpr float LoadDelay = 5.0f;           // game seconds of preview before the mission loads
    static constexpr float FreeModeDelay = 4.0f;       // game seconds of loading screen before free roam
    static constexpr float BackDelay = 2.0f;           // game seconds of loading screen before the main menu
    static constexpr float ScrollAnchor = 1866.9f;     // where the map's scroll puts the selected level...
    static constexpr float ScrollItemOffset = 120.0f;  // ...measured from the first level's x

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> LoadingOnBack;
    engine::Ref<engine::GameObject> LoadingFreeMode;
    engine::Ref<engine::GameObject> LevelVehicles;
    engine::Ref<engine::GameObject> LoadingFreeModeAdsCaller;
    engine::Ref<engine::ui::Image> Glow;
    engine::Ref<engine::GameObject> parentTrans;  // the scrolling content holding every level item
    std::vector<engine::Ref<engine::GameObject>> LevelObject;  // entry i is level i+1
    std::vector<engine::Ref<engine::GameObject>> LevelComingSoon;
    int levelNo = 1;
    int totalLevelCount = 20;
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // built when the map starts
    std::vector<engine::Ref<engine::GameObject>> Levels;   // built when the map starts
    std::vector<engine::Ref<engine::GameObject>> Locks;    // built when the map starts
    int nextLevelNo = 0;
    engine::Ref<engine::ui::Text> D_levelNo;
    engine::Ref<engine::ui::Text> D_Text;
    std::vector<std::string>
        ObjTexts;  // entry i for level i+1; from the content's objective texts unless set
    std::vector<engine::Ref<engine::GameObject>> Vehicles;  // preview vehicle, entry i for level i+1
    engine::Ref<engine::physics::FollowCamera> sm;
    float xvalue = 0.0f;
    float nextLevelPosition = 0.0f;
    engine::Ref<engine::audio::AudioSource> buttonclick;
    static engine::Ref<LevelSelectionScript1> instance;
    engine::Ref<engine::GameObject> env;
    int comingSoonCount = 0;
    engine::Ref<engine::ui::Image> DescriptionBoxsprite;

    // Takes the map's objective lines from the content's objective texts (ObjectiveTexts), when the
    // scene sets none.
    void awake() override;
    void start() override;

    void SelectLevel();
    void DescriptionBoxFun(int current);
    void SelectVehicles(int no);
    void NextClicked();
    void LoadNextScene();
    void GrantLevelReward();
    void UnlockLevelOnVideo();
    void OffSkiplevelButton();
    void FreeModeClicked();
    void LoadFreeModeScene();
    void BackClicked();
    void LoadPreviousScene();

  private:
    // Levels on the map: totalLevelCount, or fewer when the scene holds fewer items.
    int MapLevelCount() const;
    void PutGlowOn(int level);
    void PlayClick();
};

}  // namespace trackbed::game
