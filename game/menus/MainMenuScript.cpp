// MainMenuScript: the first screen after start-up.
#include "game/menus/MainMenuScript.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/store.hpp"
#include "game/ads/AdManager.hpp"
#include "game/menus/AddressOpener.hpp"
#include "game/progress/PrefsManger.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/progress/SceneNames.hpp"
#include "game/progress/Shown.hpp"

namespace trackbed::game {

engine::Ref<MainMenuScript> MainMenuScript::instance;

namespace {
engine::platform::Application* application(engine::World& w) {
    return w.find_service<engine::platform::Application>();
}
const engine::platform::Settings* settings(engine::World& w) {
    return w.find_service<engine::platform::Settings>();
}
}  // namespace

void MainMenuScript::start() {
    instance = this;
    if (engine::GameObject* music = world().find("MAINMEUSOUND"))
        if (auto* source = music->get_component<engine::audio::AudioSource>()) source->play();

    auto& prefs = world().prefs();
    bool privacyOpen = false;
    // "g" records the player's acceptance and is written only by ACCEPT: a dialog closed by Escape or by
    // closing the window asks again at the next launch. The volume starts at full on the very first
    // launch only, so asking again does not undo a volume set meanwhile.
    if (prefs.get_int(ProgressKeys::FirstStart, 0) == 0) {
        SetObjectShown(privacyDial, true);
        if (!prefs.has(ProgressKeys::Sound)) prefs.set_float(ProgressKeys::Sound, 1.0f);
        privacyOpen = true;
    }
    ShowCash(prefs.get_int(ProgressKeys::Cash, 0));
    PrefsManger::SetFromGamePlay(0);

    if (AdManager* ads = AdManager::Instance.get()) {
        // No full-screen ad covers the privacy dialog: they wait until the player has accepted.
        if (privacyOpen) ads->HoldFullScreenAds(true);
        ads->ShowBanner();
        ads->ShowMainMenuInterstitial();
    }
    if (auto* app = application(world())) {
        app->set_target_frame_rate(60);
        app->set_sleep_timeout(engine::platform::Application::kNeverSleep);
    }
}

void MainMenuScript::update() {
    ShowCash(world().prefs().get_int(ProgressKeys::Cash, 0));
}

void MainMenuScript::ShowCash(int cash) {
    if (auto* text = cashText.get()) text->text = std::to_string(cash);
}

void MainMenuScript::PlayClicked() {
    SetObjectShown(loading, true);
    world().load_scene(SceneNames::LevelSelection, engine::LoadMode::Replace, true);
}

void MainMenuScript::LikeClicked() {
    auto* app = application(world());
    const auto* s = settings(world());
    if (app && s) OpenAddress(world(), s->game_store_page_address() + app->identifier());
}

void MainMenuScript::MoreAppsClicked() {
    auto* app = application(world());
    const auto* s = settings(world());
    if (app && s) OpenAddress(world(), s->maker_store_page_address());
}

void MainMenuScript::privacyLink() {
    auto* app = application(world());
    const auto* s = settings(world());
    if (app && s) OpenAddress(world(), s->privacy_policy_address());
}

void MainMenuScript::PrivacyAccepted() {
    world().prefs().set_int(ProgressKeys::FirstStart, 1);
    SetObjectShown(privacyDial, false);
    if (AdManager* ads = AdManager::Instance.get()) ads->HoldFullScreenAds(false);
}

void MainMenuScript::ShowExitdialouge() {
    SetObjectShown(ExitDialouge, true);
}

void MainMenuScript::ConfirmExit() {
    if (auto* app = application(world())) app->quit();
}

void MainMenuScript::AddCashOnRewardedVideo() {
    ShowCash(world().prefs().add_int(ProgressKeys::Cash, VideoCashReward));
}

void MainMenuScript::WatchVideoForCash() {
    ShowRewardedVideo();
    AdManager* ads = AdManager::Instance.get();
    if (!ads) return;
    // The reward may arrive after the player has left the menu: the cash is still theirs.
    engine::Ref<MainMenuScript> self(this);
    ads->ShowRewardedAd([self] {
        if (MainMenuScript* menu = self.get()) {
            menu->AddCashOnRewardedVideo();
            return;
        }
        engine::world().prefs().add_int(ProgressKeys::Cash, VideoCashReward);
    });
}

void MainMenuScript::InvokePeomoCross() {
    SetObjectShown(promoCross, true);
}

}  // namespace trackbed::game
