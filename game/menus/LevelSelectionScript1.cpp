// LevelSelectionScript1: the mode-1 level map.
//
// Index: [objective texts] [map set-up] [picking a level] [unlock by video] [leaving the screen] [helpers]
#include "game/menus/LevelSelectionScript1.hpp"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ads/AdManager.hpp"
#include "game/menus/LevelItem.hpp"
#include "game/mission/ObjectiveTexts.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"
#include "game/progress/ScreenHistory.hpp"
#include "game/progress/Shown.hpp"
#include "game/progress/StoredCareer.hpp"

namespace trackbed::game {
namespace {
constexpr std::string_view kReader = "LevelSelectionScript1";
}  // namespace

using engine::Log;

// Assigned in start and not in awake, so code that runs before the map's start cannot rely on it.
engine::Ref<LevelSelectionScript1> LevelSelectionScript1::instance;

// ---------------------------------------------------------------------------------------------
// [SECTION] objective texts
// ---------------------------------------------------------------------------------------------
void LevelSelectionScript1::awake() {
    // Texts already set on the component win; the service fills an empty list. With neither, the
    // list stays empty and DescriptionBoxFun leaves the text box untouched.
    if (!ObjTexts.empty()) return;
    if (const auto* texts = world().find_service<ObjectiveTexts>()) ObjTexts = texts->map_descriptions();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] map set-up
// ---------------------------------------------------------------------------------------------
void LevelSelectionScript1::start() {
    SetObjectShown(env, true);
    instance = this;

    // The stored volume is applied before the music starts, so that it does not begin at a
    // different loudness.
    engine::audio::mixer(world()).set_listener_volume(world().prefs().get_float(ProgressKeys::Sound));
    if (engine::GameObject* music = world().find("MAINMEUSOUND"))
        if (auto* source = music->get_component<engine::audio::AudioSource>()) source->play();

    nextLevelNo = 1;
    nextLevelPosition = 0.0f;
    comingSoonCount = 0;
    // The count is capped at the number of items held, which keeps LevelObject[i] within range in
    // the loops below. The three lists get this same length, entry i standing for level i + 1, and
    // the null filling marks items that are missing.
    const int count = MapLevelCount();
    buttons.assign(count, nullptr);
    Levels.assign(count, nullptr);
    Locks.assign(count, nullptr);

    // This is the number of unlocked levels and, at the same time, the furthest one, which becomes
    // the selection on opening.
    const int a = ReadStoredLevel(kReader, ProgressKeys::T_Levels, 1, count, StoredRepair::WriteBack);
    levelNo = a;

    engine::Ref<LevelSelectionScript1> self(this);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = LevelObject[i].get();
        if (!item) continue;
        if (engine::GameObject* content = parentTrans.get())
            item->transform().set_parent(&content->transform(), false);
        buttons[i] = item->get_component<engine::ui::Button>();
        // The buttons share one listener that carries no level number: SelectLevel works it out
        // from the name of the selected element, so an item must be named with its number. The
        // listener holds a reference it can test, because the map may be gone when it runs.
        if (auto* button = buttons[i].get())
            button->add_listener([self] {
                if (LevelSelectionScript1* map = self.get()) map->SelectLevel();
            });
        Locks[i] = LevelItem::Child(LevelObject[i], LevelItem::Lock);
        Levels[i] = item;
    }
    // Everything is locked first and the unlocked levels are opened afterwards, so the result does
    // not depend on how the scene left the items.
    for (int i = 0; i < count; ++i) {
        if (auto* button = buttons[i].get()) button->set_enabled(false);
        SetObjectShown(Locks[i], true);
    }
    // With a = 3 and count = 10, indices 0 to 2 open, which are levels 1 to 3.
    for (int i = 0; i < a && i < count; ++i) {
        if (auto* button = buttons[i].get()) button->set_enabled(true);
        SetObjectShown(Locks[i], false);
    }

    OffSkiplevelButton();
    // Index a is the first locked level: with a = 3 it is level 4. When a equals count, there is
    // no such level and no skip button appears.
    if (a < count) LevelItem::ShowChild(LevelObject[a], LevelItem::SkipLevelButton, true);

    // Scrolled once, so that the selected level is in view; picking another level leaves the map still.
    if (count > 0) {
        // The enclosing check on count matters here: on an empty map levelNo - 1 would index an
        // empty list. The entry itself can still be null for a missing item.
        auto* selected =
            Levels[levelNo - 1] ? Levels[levelNo - 1]->get_component<engine::ui::RectTransform>() : nullptr;
        auto* content = parentTrans ? parentTrans->get_component<engine::ui::RectTransform>() : nullptr;
        // The content moves against the item: a level lying 100 units further right shifts the
        // content 100 units further left, so the selected level lands at the same place on the
        // screen.
        if (selected && content)
            content->anchored_position = {ScrollAnchor - (selected->anchored_position.x - ScrollItemOffset),
                                          0.0f};
        // The opening selection uses the same two helpers as SelectLevel, but without the click
        // sound.
        PutGlowOn(levelNo);
        DescriptionBoxFun(levelNo);
    }
    if (AdManager* ads = AdManager::Instance.get()) ads->ShowMainMenuInterstitial();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] picking a level
// ---------------------------------------------------------------------------------------------
void LevelSelectionScript1::SelectLevel() {
    // The pressed button is known only through the event system's current selection, so this must
    // run while that button is still selected.
    engine::GameObject* selected = engine::ui::event_system(world()).selected();
    if (!selected) {
        Log::error("LevelSelectionScript1.SelectLevel: no element is selected");
        return;
    }
    const std::string& name = selected->name();
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name has to be a number. "12" gives 12, while "12a" stops before the end, and an
    // empty name or a number too large for int reports an error.
    if (ec != std::errc() || end != name.data() + name.size()) {
        Log::error("LevelSelectionScript1.SelectLevel: the selected element \"" + name +
                   "\" is not a level number");
        return;
    }
    // A level outside the map is refused whole: starting it would have no preview and no mission.
    if (n < 1 || n > static_cast<int>(Levels.size())) {
        Log::error("LevelSelectionScript1.SelectLevel: level " + std::to_string(n) +
                   " is not on the map of " + std::to_string(Levels.size()) + " levels");
        return;
    }
    // Assigned after all the checks, so a refused press keeps the previous level, which
    // NextClicked will start.
    levelNo = n;
    PutGlowOn(n);
    DescriptionBoxFun(n);
    PlayClick();
}

void LevelSelectionScript1::DescriptionBoxFun(int current) {
    // The test comes before the cast, because 0 - 1 turned into an unsigned index would become a
    // huge number.
    if (current < 1) return;
    const auto index = static_cast<std::size_t>(current - 1);
    // Picture and text are filled independently; where one is missing for this level, its box
    // keeps what it showed before.
    if (auto* box = DescriptionBoxsprite.get(); box && index < LevelObject.size() && LevelObject[index])
        if (auto* picture = LevelObject[index]->get_component<engine::ui::Image>())
            box->sprite = picture->sprite;
    if (auto* text = D_Text.get(); text && index < ObjTexts.size()) text->text = ObjTexts[index];
}

void LevelSelectionScript1::SelectVehicles(int no) {
    // Levels count from 1, so level 1 previews Vehicles[0]. A level without a vehicle leaves the
    // preview camera as it was, and NextClicked carries on with loading.
    if (no < 1 || static_cast<std::size_t>(no) > Vehicles.size()) {
        Log::error("LevelSelectionScript1.SelectVehicles: no preview vehicle for level " +
                   std::to_string(no));
        return;
    }
    engine::GameObject* vehicle = Vehicles[no - 1].get();
    SetObjectShown(vehicle, true);
    if (auto* camera = sm.get()) {
        // The target is set before the camera is switched on, so the camera already has something
        // to follow when it becomes active.
        camera->set_target(vehicle);
        camera->game_object().set_active(true);
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] unlock by video
// ---------------------------------------------------------------------------------------------
void LevelSelectionScript1::GrantLevelReward() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) return;
    // The reward may come after the player has left this screen: then the map is gone.
    engine::Ref<LevelSelectionScript1> self(this);
    ads->ShowRewardedAd([self] {
        if (LevelSelectionScript1* map = self.get()) map->UnlockLevelOnVideo();
    });
}

void LevelSelectionScript1::UnlockLevelOnVideo() {
    // start sizes Levels, buttons and Locks together, so an empty Levels means the other two
    // cannot be indexed either.
    if (Levels.empty()) {
        Log::error("LevelSelectionScript1.UnlockLevelOnVideo: the map has not been built");
        return;
    }
    // Read again instead of reusing the value from start, since an unlock in between moves it on.
    const int a = ReadStoredLevel(kReader, ProgressKeys::T_Levels, 1, static_cast<int>(Levels.size()),
                                  StoredRepair::WriteBack);
    if (a >= static_cast<int>(Levels.size())) {
        // A second reward for the same video, or one after the last level opened: nothing left to unlock.
        Log::error("LevelSelectionScript1.UnlockLevelOnVideo: every level on the map is already unlocked (" +
                   std::to_string(a) + ")");
        OffSkiplevelButton();
        return;
    }
    // The old count is the index of the next level: with a = 3, buttons[3] and Locks[3] belong to
    // level 4, and 4 is then stored. The current selection stays where it was.
    if (auto* button = buttons[a].get()) button->set_enabled(true);
    SetObjectShown(Locks[a], false);
    OffSkiplevelButton();
    world().prefs().set_int(ProgressKeys::T_Levels, a + 1);
    // The event carries the count from before the unlock, 3 in that case, and not the level just
    // opened. Without an analytics service the unlock still stands.
    if (auto* analytics = world().find_service<engine::services::Analytics>())
        analytics->custom_event("WatchVideoToUnlockLevel", {{"CareerModeLevels", a}});
}

void LevelSelectionScript1::OffSkiplevelButton() {
    // Walks LevelObject and not Levels, so it also reaches items beyond the map's count.
    for (const auto& item : LevelObject) LevelItem::ShowChild(item, LevelItem::SkipLevelButton, false);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] leaving the screen
// ---------------------------------------------------------------------------------------------
void LevelSelectionScript1::NextClicked() {
    SetObjectShown(LevelVehicles, true);
    SetObjectShown(mainPanel, false);
    SetObjectShown(loading, true);
    SelectVehicles(levelNo);
    // The method is found by its name, so the string and LoadNextScene must be renamed together;
    // the other delayed loads below work the same way.
    invoke("LoadNextScene", LoadDelay);
    // The chosen level is stored at the click, ahead of the delayed load, so it is in place before
    // the mission scene opens.
    world().prefs().set_int(ProgressKeys::C_Level, levelNo);
}

void LevelSelectionScript1::LoadNextScene() {
    world().load_scene(SceneNames::GamePlay);
}

void LevelSelectionScript1::FreeModeClicked() {
    SetObjectShown(LoadingFreeModeAdsCaller, true);
    SetObjectShown(LoadingFreeMode, true);
    invoke("LoadFreeModeScene", FreeModeDelay);
}

void LevelSelectionScript1::LoadFreeModeScene() {
    world().load_scene(SceneNames::FreeMode);
}

void LevelSelectionScript1::BackClicked() {
    SetObjectShown(LoadingOnBack, true);
    invoke("LoadPreviousScene", BackDelay);
}

// The screen the level selection was reached from (the main menu, or the garage it opened).
void LevelSelectionScript1::LoadPreviousScene() {
    // The destination is worked out when the delay ends, from the scene active at that moment.
    world().load_scene(ScreenHistory::Previous(world().active_scene(), SceneNames::MainMenu));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers
// ---------------------------------------------------------------------------------------------
int LevelSelectionScript1::MapLevelCount() const {
    // With 10 items held, a total of 8 gives 8, a total of 12 is logged and gives 10, and a
    // negative total gives 0, so callers can size lists with the result.
    const int held = static_cast<int>(LevelObject.size());
    if (totalLevelCount <= held) return std::max(0, totalLevelCount);
    Log::error("LevelSelectionScript1: totalLevelCount " + std::to_string(totalLevelCount) + " but only " +
               std::to_string(held) + " level items on " + game_object().path());
    return held;
}

void LevelSelectionScript1::PutGlowOn(int level) {
    // One glow image serves the whole map and moves from item to item, so the previous level loses
    // it without any extra step. If the glow or the item is missing, it stays where it is.
    engine::ui::Image* glow = Glow.get();
    engine::GameObject* item =
        level >= 1 && level <= static_cast<int>(Levels.size()) ? Levels[level - 1].get() : nullptr;
    if (!glow || !item) return;
    glow->transform().set_parent(&item->transform(), false);
    // Position and scale are set anew after the change of parent, so that the glow sits the same
    // way on whichever item it moves to.
    if (auto* rect = glow->get_component<engine::ui::RectTransform>()) rect->anchored_position = {0.0f, 0.0f};
    glow->transform().set_local_scale({1.0f, 1.0f, 1.0f});
}

void LevelSelectionScript1::PlayClick() {
    if (auto* click = buttonclick.get()) click->play();
}

}  // namespace trackbed::game
