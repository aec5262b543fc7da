// LevelSelecionHandler: mode choice and the mode-2 level list.
#include "game/menus/LevelSelecionHandler.hpp"

#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "game/ads/AdManager.hpp"
#include "game/menus/LevelItem.hpp"
#include "game/progress/PrefsManger.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"
#include "game/progress/Shown.hpp"
#include "game/progress/StoredCareer.hpp"

namespace trackbed::game {
namespace {
constexpr std::string_view kReader = "LevelSelecionHandler";
}  // namespace

// Runs from on_enable, so it comes before start the first time and again whenever the screen is
// re-enabled.
void LevelSelecionHandler::MakeiTEnable() {
    if (PrefsManger::GetFromGamePlay() != 1) {
        SetObjectShown(adscaller, true);
        return;
    }
    const int mode = ReadStoredMode(kReader, StoredRepair::WriteBack);
    SetObjectShown(Modes, false);
    ShowPanel(0, true);
    // The root panel is shown first, since a mode panel under an inactive root would stay
    // invisible. Here a stored mode other than 1 opens mode 2.
    if (mode == 1)
        OpenMode1();
    else
        OpenMode2();
    // The flag works once: cleared after use, it lets the next enabling open the screen fresh
    // instead of jumping to the level panel again.
    PrefsManger::SetFromGamePlay(0);
}

void LevelSelecionHandler::start() {
    OffSkiplevelButton();
    // The stored level is 1-based and LevelContent 0-based, so t is also the index of the first
    // locked item. With 10 items and t = 3, LevelContent[3], level 4, gets the skip button; with t
    // = 10 there is none left to offer.
    const int t =
        ReadStoredLevel(kReader, ProgressKeys::TrainLockedLevel, 1, ItemCount(), StoredRepair::WriteBack);
    if (t < ItemCount()) LevelItem::ShowChild(LevelContent[t], LevelItem::SkipLevelButton, true);
}

void LevelSelecionHandler::update() {
    // Read again on each frame, so the text follows a change of cash without being told; with no
    // stored value it shows 0.
    if (auto* text = cashText.get())
        text->text = std::to_string(world().prefs().get_int(ProgressKeys::Cash, 0));
}

void LevelSelecionHandler::SelectGameMode(int mode) {
    PlayClick();
    SetObjectShown(Modes, false);
    PrefsManger::SetLevelMode(mode);
    if (mode == 1 || mode == 2) ShowPanel(0, true);
    if (mode == 2) OpenMode2();
    if (mode == 1) OpenMode1();
}

void LevelSelecionHandler::OpenMode1() {
    ShowPanel(1, true);
    ShowPanel(2, false);
    SetObjectShown(nextfortrain, false);
    SetObjectShown(nextforrailstation, true);
}

// Opening this panel also stores a level: the preselection goes through SelectTrainlevel, which
// replaces an earlier choice with the furthest unlocked level.
void LevelSelecionHandler::OpenMode2() {
    ShowPanel(1, false);
    ShowPanel(2, true);
    SetObjectShown(nextfortrain, true);
    SetObjectShown(nextforrailstation, false);
    // Preselects the furthest unlocked level.
    SelectTrainlevel(
        ReadStoredLevel(kReader, ProgressKeys::TrainLockedLevel, 1, ItemCount(), StoredRepair::WriteBack));
}

void LevelSelecionHandler::SelectTrainlevel(int currentLevel) {
    PlayClick();
    // The highlight goes off before the range check, so a refused level leaves nothing highlighted
    // while the stored choice stays as it was.
    OffAllGlowChild();
    if (currentLevel < 1 || currentLevel > ItemCount()) {
        engine::Log::error("LevelSelecionHandler.SelectTrainlevel: no mode-2 level " +
                           std::to_string(currentLevel) + " among " + std::to_string(ItemCount()) + " on " +
                           game_object().path());
        return;
    }
    PrefsManger::SetCurrentLevel(currentLevel);
    // Level 3 is LevelContent[2]; the range check above keeps this index valid.
    LevelItem::ShowChild(LevelContent[currentLevel - 1], LevelItem::Highlight, true);
}

void LevelSelecionHandler::OffAllGlowChild() {
    for (const auto& item : LevelContent) LevelItem::ShowChild(item, LevelItem::Highlight, false);
}

void LevelSelecionHandler::OffSkiplevelButton() {
    for (const auto& item : LevelContent) LevelItem::ShowChild(item, LevelItem::SkipLevelButton, false);
}

void LevelSelecionHandler::GrantLevelReward() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) return;
    // The reward may come after the player has left this screen: then the level list is gone.
    engine::Ref<LevelSelecionHandler> self(this);
    ads->ShowRewardedAd([self] {
        if (LevelSelecionHandler* handler = self.get()) handler->UnlockLevelOnVideo();
    });
}

void LevelSelecionHandler::UnlockLevelOnVideo() {
    // Hidden before the level is read, so the button is gone even when there turns out to be
    // nothing to unlock.
    OffSkiplevelButton();
    const int t =
        ReadStoredLevel(kReader, ProgressKeys::TrainLockedLevel, 1, ItemCount(), StoredRepair::WriteBack);
    if (t >= ItemCount()) {
        // A second reward for the same video, or one after the last level opened: nothing left to unlock.
        engine::Log::error(
            "LevelSelecionHandler.UnlockLevelOnVideo: every mode-2 level is already unlocked (" +
            std::to_string(t) + ")");
        return;
    }
    // With t = 3, the item at index 3 is level 4: its lock goes, its button becomes usable, and 4
    // is stored as the new furthest level. The level chosen for play does not change.
    LevelItem::ShowChild(LevelContent[t], LevelItem::Lock, false);
    if (engine::GameObject* item = LevelContent[t].get())
        if (auto* button = item->get_component<engine::ui::Button>()) button->interactable = true;
    PrefsManger::SetLockedLevel(t + 1);
}

void LevelSelecionHandler::NextButtonClick() {
    SetObjectShown(loading, true);
    // The method is given by name, so renaming LoadNextScene means changing this string too.
    invoke("LoadNextScene", LoadDelay);
}

void LevelSelecionHandler::LoadNextScene() {
    world().load_scene(SceneNames::GamePlay, engine::LoadMode::Replace, true);
}

void LevelSelecionHandler::ShowPanel(std::size_t index, bool shown) {
    // A panel index beyond the list is ignored, so a scene with fewer panels still works.
    if (index < Levels.size()) SetObjectShown(Levels[index], shown);
}

void LevelSelecionHandler::PlayClick() {
    if (auto* click = buttonclick.get()) click->play();
}

}  // namespace trackbed::game
