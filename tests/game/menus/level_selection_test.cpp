// The level selection through the real LevelSelection scene: the mode panel, the mode-1 map (locks,
// skip-level buttons, the glow, the description box, the scroll), the mode-2 list, unlocking by video with
// its analytics event, starting missions, free roam and back, the reopening after a mission, and what a
// damaged store gets.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/menus/LevelSelecionHandler.hpp"
#include "game/menus/LevelSelectionScript1.hpp"
#include "game/mission/ObjectiveTexts.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/game/menus/menu_sim.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;
using game::LevelSelectionScript1;

// The mode panel and the levels object take turns: choosing a mode hides the first, and the two
// known modes show the second. The start buttons are siblings of the mode panels, not children, so
// the tests check each of them separately.
const std::string kModes = "/Canvas/Modes";
const std::string kLevels = "/Canvas/Levels";
const std::string kMode1 = kLevels + "/Mode1Panel";
const std::string kMode2 = kLevels + "/Mode2Panel";
const std::string kStartStation = kLevels + "/StartStation";
const std::string kStartTrain = kLevels + "/StartTrain";
const std::string kMap = kMode1 + "/MapView";
const std::string kContent = kMap + "/Content";
const std::string kObjective = kMode1 + "/DescriptionBox/Objective";

// The map's objective lines the game ships with, level 1 first.
std::vector<std::string> shipped_map_texts() {
    // Read from the content directory instead of being copied here, so the map tests compare the
    // screen with the text file itself. A level's line is at its number minus one: level 13 reads
    // index 12.
    return game::ObjectiveTexts::load(TRACKBED_CONTENT_DIR).map_descriptions();
}
const std::string kList = kMode2 + "/List";

// A map item is named by its bare number, and glow_level() depends on that when it turns the name
// of the glow's parent back into a level.
std::string item(int level) {
    return kContent + "/" + std::to_string(level);
}
std::string train_item(int level) {
    return kList + "/Level" + std::to_string(level);
}

// The script sits on the mode-1 panel itself. Tests go through it for what the screen shows only
// indirectly, such as the picked levelNo, and to raise the video reward by hand.
LevelSelectionScript1& map(MenuSim& sim) {
    return *sim.object(kMode1).get_component<LevelSelectionScript1>();
}
// The two lists lock their buttons differently: a locked map item has its Button component
// disabled (enabled() is false), while a locked train item keeps the component and has
// interactable cleared. Tests must ask for the flag that belongs to the list.
engine::ui::Button& button_of(MenuSim& sim, const std::string& path) {
    return *sim.object(path).get_component<engine::ui::Button>();
}
// The level item the glow sits under, 0 when none.
int glow_level(MenuSim& sim) {
    // Selecting a level moves the glow under that level's item, so the parent's name is the
    // answer: a parent called "13" gives 13. atoi yields 0 for a parent whose name does not start
    // with a number, which covers a glow that is under no item.
    engine::GameObject* glow = &map(sim).Glow->game_object();
    const engine::Transform* parent = glow->transform().parent();
    return parent ? std::atoi(parent->game_object().name().c_str()) : 0;
}
// The mouse wheel over the map, as a player scrolls it: positive notches bring earlier levels in.
void scroll_map(MenuSim& sim, float notches) {
    // The wheel event is delivered at a screen point, so that point has to stay over the map view.
    // If the layout moves the map away from it, the tests that pick an earlier level can no longer
    // reach their item.
    engine::ui::event_system(sim.world()).wheel({960.0f, 470.0f}, notches);
}
// The log is static and not tied to a MenuSim, so an error line from any part of the program
// counts, not just one from the level selection.
bool has_errors() {
    for (const auto& l : engine::Log::lines())
        if (l.level == engine::LogLevel::Error) return true;
    return false;
}
// The analytics file holds one JSON object per line. If it does not exist, the stream fails to
// open, the loop does not run and the result is empty, which is what a test expecting no event
// relies on. A malformed line makes parse() throw and so fails the test.
std::vector<nlohmann::json> analytics_events(MenuSim& sim) {
    std::vector<nlohmann::json> out;
    std::ifstream in(sim.data_dir() / std::string(engine::services::Analytics::kFileName));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The fresh screen, with the start-up scene's ad manager when `ads` is set.
void open(MenuSim& sim, bool ads = false) {
    // Both branches load the same scene, but only the first gives the test an ad manager, which
    // the video and interstitial tests need. Stored values are written before this call, because
    // the screen sets itself up from them as it opens.
    if (ads)
        sim.with_ad_manager("LevelSelection");
    else
        sim.load_scene("LevelSelection");
    sim.frames(1);
}
// The map's script starts when its panel first becomes active, so the click alone is not enough:
// locks, glow and scroll are to be read after the frame that follows it.
void open_map(MenuSim& sim, bool ads = false) {
    open(sim, ads);
    sim.click(kModes + "/RailStation");
    sim.frames(1);  // the map starts
}

// ---- a fresh visit and the mode choice --------------------------------------------------------------

TEST(LevelSelection, AFreshVisitShowsTheModePanelAndOnlyTheFirstTrainLevelOpen) {
    MenuSim sim;
    sim.prefs().set_int(keys::Cash, 4321);
    open(sim);
    EXPECT_TRUE(sim.shown(kModes));
    EXPECT_FALSE(sim.shown(kLevels));
    // The ads caller is active on an ordinary visit. ReturnFromMission expects the opposite when
    // the screen reopens after a mission.
    EXPECT_TRUE(sim.object("/Canvas/AdsCaller").active_self());
    EXPECT_EQ(sim.text("/Canvas/CashBox/CashText"), "4321");
    // Mode 2: level 1 open, level 2 carries the skip-level button, the rest locked. The locks open as the
    // list becomes active.
    sim.click(kModes + "/TrackBuilding");
    sim.frames(1);
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE("mode-2 level " + std::to_string(level));
        // With nothing stored the count of open levels is 1, so locks start at level 2, and the
        // skip button belongs to the one level just above the count, again level 2.
        EXPECT_EQ(sim.object(train_item(level) + "/Lock").active_self(), level > 1);
        EXPECT_EQ(button_of(sim, train_item(level)).interactable, level == 1);
        EXPECT_EQ(sim.object(train_item(level) + "/SkipLevel").active_self(), level == 2);
    }
}

// One row gives the mode to choose and the state expected of the levels object, the two mode
// panels and the two start buttons, in that order.
struct ModeCase {
    const char* name;
    int mode;
    bool levels, mode1, mode2, start_station, start_train;
};

class ModeChoice : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeChoice, StoresTheModeHidesTheModePanelAndOpensItsLevels) {
    const ModeCase c = GetParam();
    MenuSim sim;
    // Three open levels make the preselection visible: 3 differs both from the first level and
    // from the last, so a fixed default could not pass the mode-2 checks below.
    sim.prefs().set_int(keys::TrainLockedLevel, 3);
    open(sim);
    if (c.mode == 1) sim.click(kModes + "/RailStation");
    if (c.mode == 2) sim.click(kModes + "/TrackBuilding");
    if (c.mode != 1 && c.mode != 2)  // no button passes it: the operation as a scene could call it
        sim.object("/Canvas").get_component<game::LevelSelecionHandler>()->SelectGameMode(c.mode);
    sim.frames(1);
    // The mode is stored even when it is unknown. Mode 3 also hides the mode panel, but opens no
    // levels and no start button.
    EXPECT_EQ(sim.stored(keys::TrainCurrentMode), c.mode);
    EXPECT_FALSE(sim.shown(kModes));
    EXPECT_EQ(sim.shown(kLevels), c.levels);
    // active_self() asks for the object's own flag and not for visibility on screen, so the
    // expectation also says something in the row where the levels object around these panels stays
    // hidden.
    EXPECT_EQ(sim.object(kMode1).active_self(), c.mode1);
    EXPECT_EQ(sim.object(kMode2).active_self(), c.mode2);
    EXPECT_EQ(sim.object(kStartStation).active_self(), c.start_station);
    EXPECT_EQ(sim.object(kStartTrain).active_self(), c.start_train);
    if (c.mode == 2) {
        // The furthest unlocked level is preselected.
        EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), 3);
        for (int level = 1; level <= 7; ++level)
            EXPECT_EQ(sim.object(train_item(level) + "/Highlight").active_self(), level == 3) << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ModeChoice,
                         ::testing::Values(ModeCase{"RailStation", 1, true, true, false, true, false},
                                           ModeCase{"TrackBuilding", 2, true, false, true, false, true},
                                           ModeCase{"Unknown", 3, false, false, false, false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- the mode-1 map ---------------------------------------------------------------------------------

struct MapCase {
    // 0 leaves the key unwritten, which is not the same as a stored 0: the missing key opens level
    // 1 without an error line, while DamagedStore expects a stored 0 to be reported and repaired.
    int unlocked;  // "T_Levels"; 0: never written
    int selected;  // the level the map opens on
};

class MapSetUp : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapSetUp, LocksEveryLevelAboveTheCountAndOpensOnTheHighestUnlocked) {
    const MapCase c = GetParam();
    MenuSim sim;
    if (c.unlocked) sim.prefs().set_int(keys::T_Levels, c.unlocked);
    open_map(sim);
    // The whole screen follows from this one number. With 13, levels 1 to 13 are open, 14 to 20
    // are locked, and 14 carries the skip button. With 20, the skip button would belong to level
    // 21, which the map does not have, so no item shows one.
    const int a = c.selected;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(sim.object(item(level) + "/Lock").active_self(), level > a);
        EXPECT_EQ(button_of(sim, item(level)).enabled(), level <= a);
        EXPECT_EQ(sim.object(item(level) + "/SkipLevel").active_self(), level == a + 1);
    }
    EXPECT_EQ(map(sim).levelNo, a);
    EXPECT_EQ(glow_level(sim), a);
    EXPECT_EQ(sim.text(kObjective), shipped_map_texts()[static_cast<std::size_t>(a - 1)]);
    // The description box shows the level's own picture.
    EXPECT_EQ(sim.object(kMode1 + "/DescriptionBox/Picture").get_component<engine::ui::Image>()->sprite,
              sim.object(item(a)).get_component<engine::ui::Image>()->sprite);
    // Scrolled once, so that the selected level sits where level 1 sits at rest.
    const float x = sim.object(item(a)).get_component<engine::ui::RectTransform>()->anchored_position.x;
    // The item's x plus the content's x comes to 1986.9 whichever level is selected. An item at
    // 2186.9, for instance, needs the content at -200. Moving the items in the scene keeps this
    // true, but moving the resting place means changing the constant.
    EXPECT_FLOAT_EQ(sim.object(kContent).get_component<engine::ui::RectTransform>()->anchored_position.x,
                    1986.9f - x);
    // A click has to land on the item, so this also shows that the scroll really brought the
    // selected level into view and that nothing covers it.
    EXPECT_TRUE(sim.try_click(item(a)));
    EXPECT_FALSE(has_errors());
}

// The rows take both ends and their neighbours: the missing key and 1 both open level 1, 19 leaves
// a single level to skip, and 20 leaves none.
INSTANTIATE_TEST_SUITE_P(Table, MapSetUp,
                         ::testing::Values(MapCase{0, 1}, MapCase{1, 1}, MapCase{2, 2}, MapCase{13, 13},
                                           MapCase{19, 19}, MapCase{20, 20}));

TEST(LevelMap, AsksForAnInterstitialWhenItStarts) {
    using engine::services::AdFormat;
    using engine::services::AdOperation;
    MenuSim sim;
    sim.prefs().set_int(keys::FirstStart, 1);  // the privacy policy accepted earlier
    open(sim, true);
    // The interstitial is made ready only after the screen has opened, and the count is still 0
    // before the click. The single show counted afterwards therefore comes from the map starting,
    // not from the scene loading.
    sim.ads().set_ready(AdFormat::Interstitial, sim.ad_manager().interstitialID, true);
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Show, AdFormat::Interstitial), 0u);
    sim.click(kModes + "/RailStation");
    sim.frames(1);
    EXPECT_EQ(sim.ads().count_calls(AdOperation::Show, AdFormat::Interstitial), 1u);
}

TEST(LevelMap, PickingALevelMovesTheGlowAndTheTextButNotTheMap) {
    MenuSim sim;
    sim.prefs().set_int(keys::T_Levels, 13);
    open_map(sim);
    const auto offset = [&] {
        return sim.object(kContent).get_component<engine::ui::RectTransform>()->anchored_position;
    };
    // The map opens scrolled to level 13, so an earlier level has to be brought back into view
    // before it can be clicked.
    scroll_map(sim, 5);  // level 12 comes into view
    const auto scrolled = offset();
    sim.click(item(12));
    EXPECT_EQ(map(sim).levelNo, 12);
    EXPECT_EQ(glow_level(sim), 12);
    EXPECT_EQ(sim.text(kObjective), "Drive truck with heavy vehicles towards the position");
    // Only opening the map scrolls it to the selection. A pick must leave the content where the
    // player put it, or the map would jump under the pointer.
    EXPECT_EQ(offset().x, scrolled.x);
    sim.click(item(13));
    EXPECT_EQ(sim.text(kObjective),
              "1. Drive truck towards the position 2. Drive crane towards the position");
    // A locked level cannot be picked.
    EXPECT_FALSE(sim.try_click(item(14)));
    // The refused click must leave the earlier pick in place, both in the script and under the
    // glow.
    EXPECT_EQ(map(sim).levelNo, 13);
    EXPECT_EQ(glow_level(sim), 13);
}

TEST(LevelMap, TheObjectiveTextsKeepTheGamesWordsAndRepeatTheLastOne) {
    const auto texts = shipped_map_texts();
    // The map has 20 levels but the file carries 33 lines, and from index 19 (level 20) on they
    // are all the same sentence. The size is asserted first because the loop reads up to index 32.
    // The lines are compared letter for letter, spelling included, so an edit to the content file
    // needs the same edit here.
    ASSERT_EQ(texts.size(), 33u);
    EXPECT_EQ(texts[0], "1. Drive truck towards the position 2. Drive crane towards the position");
    EXPECT_EQ(texts[8], "Drive the truck and transport construcion material to construction side");
    EXPECT_EQ(texts[10], "Drive Lifer and dump truck towards the position and load heavy vehicles on truck");
    EXPECT_EQ(texts[13], "Go to the final position and dump the truck with stones");
    EXPECT_EQ(texts[18], "Drive digger towards the position and dump the sand with digger");
    for (std::size_t i = 19; i < 33; ++i)
        EXPECT_EQ(texts[i], "Drive truck with heavy vehicles towards the position") << i;
}

TEST(LevelMap, StartShowsThePreviewStoresTheLevelAndLoadsTheMissionFiveSecondsLater) {
    MenuSim sim;
    // With four levels open the map starts on level 4, so the 3 stored below can only come from
    // the pick.
    sim.prefs().set_int(keys::T_Levels, 4);
    open_map(sim);
    scroll_map(sim, 5);  // level 3 comes into view
    sim.click(item(3));
    sim.click(kStartStation);
    // The start button puts the map's choice into the store, where the mission finds it. The train
    // list differs: there the pick itself already writes its level.
    EXPECT_EQ(sim.stored(keys::C_Level), 3);
    EXPECT_EQ(sim.stored(keys::TrainCurrentMode), 1);
    EXPECT_TRUE(sim.shown("/Canvas/MapLoading"));
    EXPECT_FALSE(sim.shown(kMode1));
    // The loading screen covers the level selection entirely: no button of it shows through the preview
    // or takes a click (the back button lies under the loading screen's top bar).
    for (const engine::ui::DrawItem& drawn : engine::ui::draw_list(sim.world())) {
        // Buttons may still be in the draw list beneath the loading screen. What matters is which
        // control answers at the centre of each one, and that must not be the button itself.
        if (!drawn.object->get_component<engine::ui::Button>()) continue;
        EXPECT_NE(engine::ui::event_system(sim.world()).control_at(drawn.rect.center()), drawn.object)
            << drawn.object->path();
    }
    EXPECT_TRUE(sim.shown("/LevelVehicles"));
    EXPECT_TRUE(sim.shown("/LevelVehicles/DumpTruck")) << "level 3 is a dump-truck mission";
    EXPECT_TRUE(sim.shown("/PreviewCamera"));
    // The two waits bracket the delay: at 4.95 seconds the old scene must still be there, and at
    // 5.05 the mission must have loaded. A change to the delay needs both numbers moved together.
    sim.seconds(4.95);
    EXPECT_EQ(sim.scene(), "LevelSelection");
    sim.seconds(0.1);
    EXPECT_EQ(sim.scene(), "GamePlay");
}

TEST(TrainList, PickingAnUnlockedLevelStoresItAndStartLoadsTheMission) {
    MenuSim sim;
    // Level 4 is preselected when the list opens, so picking 2 proves that the stored level and
    // the highlight both move.
    sim.prefs().set_int(keys::TrainLockedLevel, 4);
    open(sim);
    sim.click(kModes + "/TrackBuilding");
    sim.frames(1);
    sim.click(train_item(2));
    EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), 2);
    for (int level = 1; level <= 7; ++level)
        EXPECT_EQ(sim.object(train_item(level) + "/Highlight").active_self(), level == 2) << level;
    EXPECT_FALSE(sim.try_click(train_item(5))) << "a locked level";
    // Clicking the locked level changes nothing in the store, so the start button below still
    // plays level 2.
    EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), 2);
    sim.click(kStartTrain);
    EXPECT_TRUE(sim.shown("/Canvas/Loading"));
    sim.seconds(4.95);
    EXPECT_EQ(sim.scene(), "LevelSelection");
    sim.seconds(0.1);
    sim.frames(2);  // asynchronous
    EXPECT_EQ(sim.scene(), "GamePlay");
    EXPECT_EQ(sim.stored(keys::TrainCurrentMode), 2);
    EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), 2);
}

// ---- unlock by video --------------------------------------------------------------------------------

TEST(UnlockByVideo, OnTheMapOpensTheNextLevelAndSendsItsEvent) {
    MenuSim sim;
    sim.prefs().set_int(keys::T_Levels, 3);
    // The ad manager is needed here because the skip button has to ask for a video. The first
    // click, with none ready, must neither show an ad nor change the count.
    open_map(sim, true);
    const std::string skip = item(4) + "/SkipLevel";
    ASSERT_TRUE(sim.shown(skip));

    // No video ready: nothing opens.
    sim.click(skip);
    sim.frames(1);
    EXPECT_FALSE(sim.ads().showing());
    EXPECT_EQ(sim.stored(keys::T_Levels), 3);
    EXPECT_TRUE(sim.shown(skip));

    // The reward comes only when the video has been watched to its end: the click starts it, the
    // frame lets it show, and watch_video() finishes it. Only then does the count go from 3 to 4.
    sim.video_ready();
    sim.click(skip);
    sim.frames(1);
    ASSERT_TRUE(sim.ads().showing());
    sim.watch_video();
    EXPECT_EQ(sim.stored(keys::T_Levels), 4);
    EXPECT_FALSE(sim.object(item(4) + "/Lock").active_self());
    EXPECT_TRUE(button_of(sim, item(4)).enabled());
    for (int level = 1; level <= 20; ++level)
        EXPECT_FALSE(sim.object(item(level) + "/SkipLevel").active_self()) << "until the screen opens again";
    // The selection stays where it was.
    EXPECT_EQ(map(sim).levelNo, 3);
    EXPECT_EQ(glow_level(sim), 3);
    const auto events = analytics_events(sim);
    // Exactly one event also means that the earlier click without a video sent none.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "WatchVideoToUnlockLevel");
    // The parameter is the count before the unlock, 3, and not the level that was opened, 4.
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"CareerModeLevels", 3}}));
    // The opened level can be played.
    sim.click(item(4));
    EXPECT_EQ(map(sim).levelNo, 4);
}

TEST(UnlockByVideo, InTheTrainListOpensTheNextLevelWithoutAnEvent) {
    MenuSim sim;
    sim.prefs().set_int(keys::TrainLockedLevel, 2);
    open(sim, true);
    sim.click(kModes + "/TrackBuilding");
    sim.frames(1);
    const std::string skip = train_item(3) + "/SkipLevel";
    ASSERT_TRUE(sim.shown(skip));
    sim.video_ready();
    sim.click(skip);
    sim.frames(1);
    sim.watch_video();
    // The list keeps its own count, so the reward raises TrainLockedLevel from 2 to 3. Its item
    // opens at once, without the screen being reopened.
    EXPECT_EQ(sim.stored(keys::TrainLockedLevel), 3);
    EXPECT_FALSE(sim.object(train_item(3) + "/Lock").active_self());
    EXPECT_TRUE(button_of(sim, train_item(3)).interactable);
    for (int level = 1; level <= 7; ++level)
        EXPECT_FALSE(sim.object(train_item(level) + "/SkipLevel").active_self());
    EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), 2) << "the selection stays";
    EXPECT_TRUE(analytics_events(sim).empty());
    sim.click(train_item(3));
    EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), 3);
}

TEST(UnlockByVideo, NoSkipButtonOnceEveryLevelIsOpen) {
    MenuSim sim;
    sim.prefs().set_int(keys::T_Levels, 20);
    sim.prefs().set_int(keys::TrainLockedLevel, 7);
    open_map(sim);
    for (int level = 1; level <= 20; ++level)
        EXPECT_FALSE(sim.object(item(level) + "/SkipLevel").active_self());
    // The list's panel is not open here, since the mode chosen was the map. Its skip buttons must
    // be off by their own flag, not merely hidden along with the panel.
    for (int level = 1; level <= 7; ++level)
        EXPECT_FALSE(sim.object(train_item(level) + "/SkipLevel").active_self());
    // A late second reward (the SDK raising it twice) opens nothing beyond the map.
    map(sim).UnlockLevelOnVideo();
    // The direct call stands for a reward with no skip button behind it. The count has to stop at
    // the last level: 21 would name a level without an item.
    EXPECT_EQ(sim.stored(keys::T_Levels), 20);
}

// ---- free roam and back -----------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    const char* button;
    const char* loading;
    // Seconds from the click to the scene change. The test looks 0.05 before and 0.05 after it, so
    // Back is checked at 1.95 and 2.05 seconds.
    double delay;
    const char* scene;
};

class LeaveSelection : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveSelection, ShowsItsLoadingScreenAndLeavesAfterItsDelay) {
    const LeaveCase c = GetParam();
    MenuSim sim;
    open(sim);
    sim.click(c.button);
    EXPECT_TRUE(sim.shown(c.loading));
    sim.seconds(c.delay - 0.05);
    EXPECT_EQ(sim.scene(), "LevelSelection");
    sim.seconds(0.1);
    EXPECT_EQ(sim.scene(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Table, LeaveSelection,
                         ::testing::Values(LeaveCase{"FreeRoam", "/Canvas/Modes/FreeRoam",
                                                     "/Canvas/LoadingFreeMode", 4.0, "FreeMode"},
                                           LeaveCase{"Back", "/Canvas/Back", "/Canvas/LoadingOnBack", 2.0,
                                                     "MainMenu"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- reopening after a mission ------------------------------------------------------------------

struct ReturnCase {
    // The level played is deliberately lower than the unlocked one in some rows: in "Mode1", level
    // 2 was played with 4 open, and the panel must open on 4.
    const char* name;
    int mode;
    int unlocked;  // "T_Levels" (mode 1) or "TrainLockedLevel" (mode 2)
    int played;    // "C_Level" (mode 1) or "TrainCurrentLevel" (mode 2)
    int selected;  // the level the panel opens on
};

class ReturnFromMission : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnFromMission, ReopensTheModesLevelsOnTheHighestUnlockedLevel) {
    const ReturnCase c = GetParam();
    MenuSim sim;
    // This flag is what tells the screen to skip the mode panel. The stored mode then decides
    // which levels open, and the row's two numbers go to the keys of that mode.
    sim.prefs().set_int(keys::BackFromGamePlay, 1);
    sim.prefs().set_int(keys::TrainCurrentMode, c.mode);
    sim.prefs().set_int(c.mode == 1 ? keys::T_Levels : keys::TrainLockedLevel, c.unlocked);
    sim.prefs().set_int(c.mode == 1 ? keys::C_Level : keys::TrainCurrentLevel, c.played);
    open(sim);
    // open() has already run one frame. The second gives the panel opened by the screen itself
    // time to start, as the frame after the click does in open_map().
    sim.frames(1);
    EXPECT_FALSE(sim.shown(kModes));
    EXPECT_FALSE(sim.object("/Canvas/AdsCaller").active_self());
    // The flag is used up by this opening, so it does not send a later visit straight to the
    // levels.
    EXPECT_EQ(sim.stored(keys::BackFromGamePlay), 0);
    EXPECT_EQ(sim.shown(kMode1), c.mode == 1);
    EXPECT_EQ(sim.shown(kMode2), c.mode == 2);
    EXPECT_EQ(sim.shown(kStartStation), c.mode == 1);
    EXPECT_EQ(sim.shown(kStartTrain), c.mode == 2);
    if (c.mode == 1) {
        EXPECT_EQ(glow_level(sim), c.selected);
        EXPECT_EQ(map(sim).levelNo, c.selected);
    } else {
        // In mode 2 the selection lives in the store, so opening the panel overwrites the level
        // last played: "Mode2" goes from 2 to 5.
        EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), c.selected);
        for (int level = 1; level <= 7; ++level)
            EXPECT_EQ(sim.object(train_item(level) + "/Highlight").active_self(), level == c.selected)
                << level;
    }
    EXPECT_FALSE(has_errors());
}

INSTANTIATE_TEST_SUITE_P(Table, ReturnFromMission,
                         ::testing::Values(ReturnCase{"Mode1", 1, 4, 2, 4},
                                           ReturnCase{"Mode1AfterNext", 1, 6, 5, 6},
                                           ReturnCase{"Mode1Last", 1, 20, 20, 20},
                                           ReturnCase{"Mode2", 2, 5, 2, 5},
                                           ReturnCase{"Mode2Last", 2, 7, 7, 7}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- a damaged store --------------------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    const char* key;
    int value;
    // Needed for the stored mode, which is read only on the way back from a mission. In an
    // ordinary visit the player's click would replace it before it mattered.
    bool from_mission;  // "BackFromGamePlay" = 1 with mode 1 (the key's panel opens directly)
    int mode;           // the panel that opens: 1 map, 2 list
    int selected;       // the level it opens on
    int repaired;       // the key afterwards
};

class DamagedStore : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStore, OpensOnTheNearestValidLevelAndNamesTheKeyAndValue) {
    const DamagedCase c = GetParam();
    MenuSim sim;
    sim.prefs().set_int(c.key, c.value);
    if (c.from_mission) {
        sim.prefs().set_int(keys::BackFromGamePlay, 1);
        open(sim);
        sim.frames(1);
    } else {
        open(sim);
        sim.click(c.mode == 1 ? kModes + "/RailStation" : kModes + "/TrackBuilding");
        sim.frames(1);
    }
    // The fragment holds the value as it was before the repair, for example: stored "T_Levels" =
    // 25.
    EXPECT_TRUE(
        engine::Log::contains_fragment("stored \"" + std::string(c.key) + "\" = " + std::to_string(c.value)))
        << "an error line naming the key and the value";
    // The repaired value is written back and not just used for this visit. Counts go to the
    // nearest end of their range (25 to 20, -7 to 1, 9 to 7), and the unknown mode 5 becomes 1.
    EXPECT_EQ(sim.stored(c.key), c.repaired);
    if (c.mode == 1) {
        ASSERT_TRUE(sim.shown(kMode1));
        EXPECT_EQ(glow_level(sim), c.selected);
        for (int level = 1; level <= 20; ++level)
            EXPECT_EQ(sim.object(item(level) + "/Lock").active_self(), level > c.selected) << level;
    } else {
        ASSERT_TRUE(sim.shown(kMode2));
        // The list opens on its furthest level, so the stored selection shows which count it
        // worked with after the repair.
        EXPECT_EQ(sim.stored(keys::TrainCurrentLevel), c.selected);
    }
}

// The map and the list have different upper ends, 20 and 7, so each has its own row above the
// range. The last row damages the mode and leaves T_Levels unwritten, which is why the map opens
// on level 1.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStore,
    ::testing::Values(DamagedCase{"UnlockedAboveTheMap", "T_Levels", 25, false, 1, 20, 20},
                      DamagedCase{"UnlockedZero", "T_Levels", 0, false, 1, 1, 1},
                      DamagedCase{"UnlockedNegative", "T_Levels", -7, false, 1, 1, 1},
                      DamagedCase{"TrainUnlockedAboveTheList", "TrainLockedLevel", 9, false, 2, 7, 7},
                      DamagedCase{"TrainUnlockedZero", "TrainLockedLevel", 0, false, 2, 1, 1},
                      DamagedCase{"ModeOnTheWayBack", "TrainCurrentMode", 5, true, 1, 1, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace trackbed::testing
