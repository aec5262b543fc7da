// The mission controller.
//
// Index: [statics] [lifecycle] [countdown] [ten more minutes] [deliveries and messages] [mission end]
// [leaving] [pause and rate] [helpers]
#include "game/mission/GamePlayScript.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/store.hpp"
#include "engine/tween/tween.hpp"
#include "game/ads/AdManager.hpp"
#include "game/menus/AddressOpener.hpp"
#include "game/mission/MinuteSeconds.hpp"
#include "game/mission/SceneSwitches.hpp"
#include "game/mission/StoredMission.hpp"
#include "game/mission/pointScript.hpp"
#include "game/progress/CareerAdvance.hpp"
#include "game/progress/CashPayment.hpp"
#include "game/progress/PrefsManger.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"
#include "game/progress/SoundManager.hpp"

namespace trackbed::game {
namespace {

// The scene's effect player plays `clip` of its own; a scene without one stays silent.
void PlaySfx(engine::audio::ClipRef SoundManager::*clip) {
    // The pointer to member lets a caller name a clip without holding a SoundManager; it is
    // applied only once an instance is known to exist.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(sounds->*clip);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] statics
// ---------------------------------------------------------------------------------------------
bool GamePlayScript::GameStart = false;
// True once the mission has ended, won or lost; update stops counting on it. ShowGameComplete and
// ShowGameOver both raise it.
bool GamePlayScript::GameComplete = false;
float GamePlayScript::currentTime = 0.0f;
engine::Ref<GamePlayScript> GamePlayScript::instance;

// ---------------------------------------------------------------------------------------------
// [SECTION] lifecycle
// ---------------------------------------------------------------------------------------------
void GamePlayScript::awake() {
    instance = this;
    // The time scale belongs to the world, so it may still be zero from a pause; start sets it to
    // zero again once the mission is prepared.
    world().time().time_scale = 1.0f;
}

// Prepares the mission and leaves it frozen: level text, time and cash are filled in, then the
// time scale goes to zero. Play begins when GameStartFun raises GameStart and sets the scale back
// to 1.
void GamePlayScript::start() {
    SetShown(Env, true);
    if (auto* mixer = world().find_service<engine::audio::Mixer>())
        mixer->set_listener_volume(world().prefs().get_float(ProgressKeys::Sound));

    // These statics keep their values across scene loads, so a restarted mission would otherwise
    // begin as already ended.
    GameStart = false;
    GameComplete = false;
    sandCount = 0;

    const StoredMission mission = ReadStoredMission("GamePlayScript", 0);
    SetText(levelText, "Level" + std::to_string(mission.level));
    // The label shows mission.level, while currentLevel holds the index used to pick the time and,
    // plus one, to store the next level.
    currentLevel = mission.index();
    if (LevelTime.empty()) {
        engine::Log::error("GamePlayScript: " + game_object().path() + " has no LevelTime entries; mission " +
                           std::to_string(currentLevel) + " gets no time");
        currentTime = 0.0f;
    } else {
        // An index past the end uses the last entry: with 5 entries, index 7 becomes 4. A negative
        // index turns into a huge unsigned number and is caught by the same test.
        std::size_t entry = static_cast<std::size_t>(currentLevel);
        if (entry >= LevelTime.size()) {
            entry = LevelTime.size() - 1;
            engine::Log::error("GamePlayScript: LevelTime has " + std::to_string(LevelTime.size()) +
                               " entries and none for mission index " + std::to_string(currentLevel) +
                               "; using entry " + std::to_string(entry));
        }
        currentTime = LevelTime[entry];
    }

    world().time().time_scale = 0.0f;

    const std::string cash = std::to_string(world().prefs().get_int(ProgressKeys::Cash, 0));
    SetText(TotalCashText, cash);
    SetText(L_totalCash, cash);

    if (auto* ads = AdManager::Instance.get()) ads->ShowGamePlayInterstitial();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] countdown
// ---------------------------------------------------------------------------------------------
void GamePlayScript::GameStartFun() {
    GameStart = true;
    world().time().time_scale = 1.0f;
    // The player is playing: the next ad moment belongs to a new trip through the menus.
    if (auto* ads = AdManager::Instance.get()) ads->EndAdFlow();
}

// The frame that takes currentTime to zero or below still only shows it; failure comes on the next
// update. With 0.01 left and a step of 0.02, the time becomes -0.01 first and the mission fails
// one frame later.
void GamePlayScript::update() {
    if (!GameStart || GameComplete) return;
    if (currentTime > 0.0f) {
        currentTime -= world().time().delta_time;
        SetText(TimeText, ToMinuteSeconds(currentTime));
        // lessTime is a latch: the dialog opens once when the time gets low, not on every frame
        // after. Adding time releases it.
        if (currentTime <= kWarningTime && !lessTime) {
            lessTime = true;
            SetShown(TimeUpDialouge, true);
        }
    } else {
        ShowGameOver(kTimeRanOut);
        // ShowGameOver returns early if an outcome is already set, so the flag is raised here too
        // and the countdown stops either way.
        GameComplete = true;
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] ten more minutes
// ---------------------------------------------------------------------------------------------
void GamePlayScript::Add10Minutes() {
    // The countdown has stopped for good once the mission has ended: selling time then would only take
    // the player's cash (the time-up dialog can still be on screen behind the failure banner).
    if (GameComplete) {
        engine::Log::info("Add10Minutes: the mission has ended; no time sold");
        return;
    }
    // Payment comes first; when it returns false, neither the time nor the dialog changes.
    if (!PayCashOrShowNotice(*this, NoCashimage, kExtraTimeCost)) return;
    currentTime += kExtraTime;
    SetShown(TimeUpDialouge, false);
    lessTime = false;
}

void GamePlayScript::Add10MintsOnVideo() {
    currentTime += kExtraTime;
    SetShown(TimeUpDialouge, false);
    // With the latch released the warning can come again, and it does so on the next update if the
    // new total is still within kWarningTime.
    lessTime = false;
}

void GamePlayScript::ShowRewardedAd() {}

void GamePlayScript::ShowTimeUpDialouge() {
    SetShown(TimeUpDialouge, true);
}

void GamePlayScript::ShowTimeUpGameOver() {
    // Hidden here as well as in ShowGameOver, because that call returns before hiding anything
    // when the mission already has an outcome.
    SetShown(TimeUpDialouge, false);
    ShowGameOver(kGaveUp);
}

void GamePlayScript::FillerFun(float val) {
    if (auto* bar = timeUpbar.get()) bar->set_fill_amount(val);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] deliveries and messages
// ---------------------------------------------------------------------------------------------
void GamePlayScript::SandFun() {
    // The count decides completion, not the bar. Each delivery aims the bar 0.1 above what it
    // shows at that moment, so a delivery during a running tween starts from a partly moved value:
    // at 0.35 it aims for 0.45.
    ++sandCount;
    auto& tweens = engine::tween::tweens(world());
    const float from = filler ? filler->fill_amount() : 0.0f;
    tweens.value(*this, from, from + 0.1f, engine::tween::kDefaultDuration, "FillFillerBar");
    if (sandCount >= 10 && !GameComplete) {
        engine::Log::info("Game Complete");
        GameComplete = true;
        // The tenth delivery starts a second tween that ends at exactly 1.0, so the bar finishes
        // full even where the 0.1 steps fell short.
        const float now = filler ? filler->fill_amount() : 0.0f;
        tweens.value(*this, now, 1.0f, engine::tween::kDefaultDuration, "FillFillerBar");
        ShowGameComplete();
    }
}

void GamePlayScript::FillFillerBar(float val) {
    // The tweens in SandFun reach this method by its name as a string, so renaming it means
    // changing those strings as well.
    if (auto* bar = filler.get()) bar->set_fill_amount(val);
}

void GamePlayScript::ShowText(std::string s) {
    start_routine(ShowTextRoutine(std::move(s)));
}

// The string is taken by value so that the routine owns its text; a reference could dangle once
// the caller has returned and the routine is waiting.
engine::Routine GamePlayScript::ShowTextRoutine(std::string s) {
    SetText(objText, s);
    co_await engine::wait_seconds(2.0);
    SetText(objText, "");
}

void GamePlayScript::HideAllControls() {
    SetShown(TruckControls, false);
    SetShown(CraneControls, false);
    SetShown(LifterControls, false);
    SetShown(DiggerControls, false);
}

void GamePlayScript::OK_Click() {
    pointScript::over = true;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] mission end
// ---------------------------------------------------------------------------------------------
// A mission has one outcome. Several completion callers do not test GameComplete first (a crane parked
// with a full bar, a tipped sand load), so a late park after the clock ran out would otherwise pay the
// reward and unlock the next level of a failed mission, and a second completion would pay twice. The
// refusal keys on the controller's own outcome, not on GameComplete, because the tenth SandFun raises
// GameComplete itself just before it completes.
void GamePlayScript::ShowGameComplete() {
    if (outcome_ != Outcome::None) {
        engine::Log::info(std::string("Show Game Complete refused: the mission has already ") +
                          (outcome_ == Outcome::Complete ? "been completed" : "failed"));
        return;
    }
    outcome_ = Outcome::Complete;

    SilenceVehicles();
    SetShown(Controls, false);
    PlaySfx(&SoundManager::completeClip);
    engine::Log::info("Show Game Complete fun Call ");
    SetShown(completeImg, true);
    GameComplete = true;
    invoke("ShowAdGameComplete", 1.0f);

    auto& store = world().prefs();
    SetText(CashText, std::to_string(kReward));
    SetText(CompleteTimeText, ToMinuteSeconds(currentTime));
    // The reward and the unlock are one change: a level never opens without its pay, nor the reverse,
    // and the reward adds to what another game on the same store has added meanwhile.
    store.change([&](engine::prefs::Store::Batch& batch) {
        batch.add_int(ProgressKeys::Cash, kReward);
        ApplyCareerAdvance();
    });
    SetText(L_totalCash, std::to_string(store.get_int(ProgressKeys::Cash, 0)));
}

void GamePlayScript::ShowAdGameComplete() {
    invoke("GameCompleteFun", 2.0f);
}

void GamePlayScript::GameCompleteFun() {
    SetShown(CompleteDialog, true);
    SetShown(completeImg, false);
}

void GamePlayScript::ShowGameOver(std::string FailReason) {
    if (outcome_ != Outcome::None) {
        engine::Log::info(std::string("Show Game Over refused: the mission has already ") +
                          (outcome_ == Outcome::Complete ? "been completed" : "failed"));
        return;
    }
    outcome_ = Outcome::Failed;
    // The fail dialog takes the place of the time-up dialog: the two never show together.
    SetShown(TimeUpDialouge, false);
    if (FailReason == kTimeRanOut)
        SetText(FailReasonText, "Time ran out. Try again, or watch a video to skip this level.");
    else if (FailReason == kGaveUp)
        SetText(FailReasonText, "You gave up. Try again, or watch a video to skip this level.");

    SilenceVehicles();
    StopMenuMusic();
    PlaySfx(&SoundManager::failedClip);
    SetShown(failedImg, true);
    GameComplete = true;
    SetShown(Controls, false);
    invoke("ShowAdGameOver", 1.0f);
}

void GamePlayScript::ShowAdGameOver() {
    invoke("GameOverFun", 2.0f);
}

void GamePlayScript::GameOverFun() {
    SetShown(failedImg, false);
    SetShown(FailDialog, true);
}

void GamePlayScript::SilenceVehicles() {
    for (engine::GameObject* sound : world().find_all_with_tag("mysounds")) sound->set_active(false);
}

void GamePlayScript::StopMenuMusic() {
    engine::GameObject* music = world().find("MAINMEUSOUND");
    if (!music) return;  // started without the menus: no music to stop
    if (auto* source = music->get_component<engine::audio::AudioSource>()) source->stop();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] leaving
// ---------------------------------------------------------------------------------------------
bool GamePlayScript::BeginLeaving(const char* operation) {
    // One exit per mission: a second tap during the 1-second wait would queue a second scene load (and
    // Restart then Home would pass through a fresh mission on the way).
    if (leaving_) {
        engine::Log::info(std::string(operation) + ": already leaving the mission");
        return false;
    }
    // Nothing here lowers the flag again, so each controller can leave once; a new scene brings a
    // new controller.
    leaving_ = true;
    return true;
}

// The scene name is a by-value parameter for the same reason as in ShowTextRoutine: it must
// outlast the wait.
engine::Routine GamePlayScript::LeaveScene(std::string scene) {
    co_await engine::wait_seconds(1.0);
    world().load_scene(scene);
    PrefsManger::SetFromGamePlay(1);
}

void GamePlayScript::NextClicked() {
    if (!BeginLeaving("NextClicked")) return;
    ++currentLevel;
    world().prefs().set_int(ProgressKeys::C_Level, currentLevel);
    start_routine(
        LeaveScene(std::string(currentLevel > 28 ? SceneNames::MainMenu : SceneNames::LevelSelection)));
}

void GamePlayScript::SkipLevelOfGame() {
    if (!BeginLeaving("SkipLevelOfGame")) return;
    ApplyCareerAdvance();
    ++currentLevel;
    world().prefs().set_int(ProgressKeys::C_Level, currentLevel);
    start_routine(
        LeaveScene(std::string(currentLevel < 27 ? SceneNames::LevelSelection : SceneNames::MainMenu)));
}

void GamePlayScript::RestartClicked() {
    if (!BeginLeaving("RestartClicked")) return;
    // Undoes a pause before the exit wait begins. C_Level is not written, so a restart does not
    // move the stored level.
    world().time().time_scale = 1.0f;
    start_routine(LeaveScene(std::string(SceneNames::GamePlay)));
}

void GamePlayScript::HomeClicked() {
    if (!BeginLeaving("HomeClicked")) return;
    world().time().time_scale = 1.0f;
    start_routine(LeaveScene(std::string(SceneNames::MainMenu)));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] pause and rate
// ---------------------------------------------------------------------------------------------
void GamePlayScript::pausebuttonclicked() {
    PlaySfx(&SoundManager::pausedClip);
    SetShown(PauseDialouge, true);
    // GameStart stays true during a pause, so ResumeGame only has to restore the scale.
    world().time().time_scale = 0.0f;
}

void GamePlayScript::ResumeGame() {
    world().time().time_scale = 1.0f;
}

void GamePlayScript::LikeClicked() {
    auto* settings = world().find_service<engine::platform::Settings>();
    auto* app = world().find_service<engine::platform::Application>();
    if (settings && app)
        OpenAddress(world(), settings->rate_link_address() + settings->application_identifier());
    world().prefs().set_int(ProgressKeys::AlreadyRated, 1);
    SetShown(RateDialouge, false);
}

void GamePlayScript::LaterClicked() {
    SetShown(RateDialouge, false);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers
// ---------------------------------------------------------------------------------------------
void GamePlayScript::SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    // Labels are optional: an empty reference is skipped, so callers pass any of them without
    // testing first.
    if (auto* t = text.get()) t->text = std::move(value);
}

}  // namespace trackbed::game
