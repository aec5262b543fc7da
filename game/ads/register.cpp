// Schemas of the ad manager, the video-reward action, the secondary front-ends and the lucky wheel, and
// their process-wide state.
#include "game/ads/register.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/clip.hpp"
#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/AdsCaller.hpp"
#include "game/ads/AltAdFrontEnd.hpp"
#include "game/ads/LegacyAdListener.hpp"
#include "game/ads/LuckyWheelButton.hpp"
#include "game/ads/LuckyWheelScript.hpp"
#include "game/ads/RemoteCinfigManager.hpp"
#include "game/ads/RewardedAction.hpp"
#include "game/ads/ShowBigBanner.hpp"
#include "game/ads/TestScript.hpp"

namespace trackbed::game::ads {

namespace {
// The wheel's tick as a chip passes the pointer, and its win jingle.
void DeclareWheelClips() {
    // The text is parsed during registration, so a syntax error in it throws out of register_types
    // at once instead of surfacing when a wheel first spins.
    engine::audio::clips().read(nlohmann::json::parse(R"({"clips": [
      {"name": "wheel_tick", "wave": "square", "volume": 0.35, "attack": 0.001, "release": 0.01,
       "notes": [[1760.0, 1400.0, 0.025]]},
      {"name": "wheel_win", "wave": "square", "volume": 0.5, "attack": 0.01, "release": 0.06,
       "notes": [[523.25, 0.1], [659.25, 0.1], [783.99, 0.1], [1046.5, 0.1], [783.99, 0.1], [1046.5, 0.5]]}
    ]})"),
                                "the lucky wheel clips");
}

// The quoted names are what scene data uses to reach a type or an operation, as in a button's
// bindings. A C++ method can be renamed freely while its string stays the same; changing the
// string breaks the scenes that name it.
void register_secondary_front_ends(engine::reflect::Registry& registry) {
    registry.add<AltAdFrontEnd>("AltAdFrontEnd")
        .op("CreateAndLoadRewardedAd", &AltAdFrontEnd::CreateAndLoadRewardedAd)
        .op("ShowInterstitial", &AltAdFrontEnd::ShowInterstitial)
        .op("ShowRewardedAd", &AltAdFrontEnd::ShowRewardedAd)
        .op("HandleAdLoaded", &AltAdFrontEnd::HandleAdLoaded)
        .op("HandleAdOpened", &AltAdFrontEnd::HandleAdOpened)
        .op("HandleAdClosed", &AltAdFrontEnd::HandleAdClosed)
        .op("HandleAdLeftApplication", &AltAdFrontEnd::HandleAdLeftApplication)
        .op("HandleInterstitialLoaded", &AltAdFrontEnd::HandleInterstitialLoaded)
        .op("HandleInterstitialOpened", &AltAdFrontEnd::HandleInterstitialOpened)
        .op("HandleInterstitialClosed", &AltAdFrontEnd::HandleInterstitialClosed)
        .op("HandleInterstitialLeftApplication", &AltAdFrontEnd::HandleInterstitialLeftApplication)
        .op("HandleRewardedAdLoaded", &AltAdFrontEnd::HandleRewardedAdLoaded)
        .op("HandleRewardedAdOpening", &AltAdFrontEnd::HandleRewardedAdOpening)
        .op("HandleRewardedAdClosed", &AltAdFrontEnd::HandleRewardedAdClosed)
        .op("HandleAdFailedToLoad", &AltAdFrontEnd::HandleAdFailedToLoad)
        .op("HandleInterstitialFailedToLoad", &AltAdFrontEnd::HandleInterstitialFailedToLoad)
        .op("HandleRewardedAdFailedToLoad", &AltAdFrontEnd::HandleRewardedAdFailedToLoad)
        .op("HandleRewardedAdFailedToShow", &AltAdFrontEnd::HandleRewardedAdFailedToShow)
        .op("HandleUserEarnedReward", &AltAdFrontEnd::HandleUserEarnedReward);
    engine::register_process_state("AltAdFrontEnd", [] { AltAdFrontEnd::ResetMessage(); });
    registry.add<AdsCaller>("AdsCaller")
        .op("ShowPrimaryInterstitail", &AdsCaller::ShowPrimaryInterstitail)
        .op("ShowPrimaryRewarded", &AdsCaller::ShowPrimaryRewarded)
        .op("ShowSecondary", &AdsCaller::ShowSecondary)
        .op("ShowSecondaryRewardedAd", &AdsCaller::ShowSecondaryRewardedAd);
    // The static holder outlives a scene's components, so it is emptied here for a later run in
    // the same process to start without the previous one's caller.
    engine::register_process_state("AdsCaller", [] { AdsCaller::Insatance.reset(); });
    // ActiveSceneName is not in the schema, because it is working state that follows the events,
    // while MenuSceneName and count can be given by a scene.
    registry.add<LegacyAdListener>("LegacyAdListener")
        .field("MenuSceneName", &LegacyAdListener::MenuSceneName)
        .field("count", &LegacyAdListener::count)
        .op("onLegacyAdEventReceived", &LegacyAdListener::onLegacyAdEventReceived);
    // These members belong to the class and not to one component, so destroying a listener or
    // loading another scene leaves them as they are. A new static added to the listener needs its
    // own line here, or its value carries over into the next run.
    engine::register_process_state("LegacyAdListener", [] {
        LegacyAdListener::sdkKey.clear();
        LegacyAdListener::rewardedAd = false;
        LegacyAdListener::simpleAd = false;
        LegacyAdListener::adShowing = false;
    });
    registry.add<TestScript>("TestScript").op("ShowRewardedVideo", &TestScript::ShowRewardedVideo);
    // The type has no fields or operations, but its name must still be known for a scene object to
    // carry the component.
    registry.add<ShowBigBanner>("ShowBigBanner");
}

void register_lucky_wheel(engine::reflect::Registry& registry) {
    DeclareWheelClips();
    // Chips and Prizes are parallel lists: Prizes[i] is paid for Chips[i], and Spin does nothing
    // unless both have the same, non-zero length. With 8 chips a step is 45 degrees; from angle 0
    // with Turns at 4 and chip 3 drawn, the ring travels 1440 + 225 = 1665 degrees, give or take
    // at most 11.25 of jitter. That leaves 135 degrees to a full turn, and 135 / 45 gives chip 3
    // again.
    registry.add<LuckyWheelScript>("LuckyWheelScript")
        .field("Root", &LuckyWheelScript::Root)
        .field("Chips", &LuckyWheelScript::Chips)
        .field("Prizes", &LuckyWheelScript::Prizes)
        .field("Radius", &LuckyWheelScript::Radius)
        .field("SpinSeconds", &LuckyWheelScript::SpinSeconds)
        .field("Turns", &LuckyWheelScript::Turns)
        .field("SpinButton", &LuckyWheelScript::SpinButton)
        .field("CloseButton", &LuckyWheelScript::CloseButton)
        .field("ResultText", &LuckyWheelScript::ResultText)
        .field("CashText", &LuckyWheelScript::CashText)
        .field("Sound", &LuckyWheelScript::Sound)
        .field("tickClip", &LuckyWheelScript::tickClip)
        .field("winClip", &LuckyWheelScript::winClip)
        .op("Spin", &LuckyWheelScript::Spin)
        .op("Close", &LuckyWheelScript::Close);
    // The flag blocks Spin and makes start() hide the spin button, so without this reset a second
    // run in the same process would open a wheel that cannot be spun.
    engine::register_process_state("LuckyWheelScript", [] { LuckyWheelScript::spunThisRun = false; });
    // Offline may stay unset in a scene. The notice's timer state is private to the component and
    // not part of the schema.
    registry.add<LuckyWheelButton>("LuckyWheelButton")
        .field("Offline", &LuckyWheelButton::Offline)
        .field("NoticeSeconds", &LuckyWheelButton::NoticeSeconds)
        .op("Open", &LuckyWheelButton::Open);
}
}  // namespace

// Call this before loading a scene that uses these types, since bindings are checked by name as
// the file loads. The wheel's clips are declared along the way, ahead of its schema.
void register_types() {
    register_secondary_front_ends(engine::reflect::Registry::instance());
    register_lucky_wheel(engine::reflect::Registry::instance());
    // The schema covers running state, such as the banner flags and retry counters, as well as
    // settings. ShowRewardedAd is not offered as an operation: it takes a reward callback, which a
    // scene binding has no way to write, so scenes go through RewardedAction instead. Field
    // strings match the member spelling exactly, and scene data has to use the same spelling.
    engine::reflect::Registry::instance()
        .add<AdManager>("AdManager")
        .field("SdkID", &AdManager::SdkID)
        .field("interstitialID", &AdManager::interstitialID)
        .field("AppOpenID", &AdManager::AppOpenID)
        .field("rewardedAdID", &AdManager::rewardedAdID)
        .field("bannerAdID", &AdManager::bannerAdID)
        .field("RecID", &AdManager::RecID)
        .field("AdTime", &AdManager::AdTime)
        .field("ItsShowTime", &AdManager::ItsShowTime)
        .field("InternalAdTime", &AdManager::InternalAdTime)
        .field("InterText", &AdManager::InterText)
        .field("RewardedText", &AdManager::RewardedText)
        .field("NoInterNet", &AdManager::NoInterNet)
        .field("disableAltAds", &AdManager::disableAltAds)
        .field("showAltBanner", &AdManager::showAltBanner)
        .field("mainMenuAltPriorty", &AdManager::mainMenuAltPriorty)
        .field("gamePlayMainPriorty", &AdManager::gamePlayMainPriorty)
        .field("isBannerShowing", &AdManager::isBannerShowing)
        .field("isMRecShowing", &AdManager::isMRecShowing)
        .field("interstitialRetryAttempt", &AdManager::interstitialRetryAttempt)
        .field("rewardedRetryAttempt", &AdManager::rewardedRetryAttempt)
        .field("rewardedInterstitialRetryAttempt", &AdManager::rewardedInterstitialRetryAttempt)
        .field("VideoNotice", &AdManager::VideoNotice)
        .field("VideoNoticeText", &AdManager::VideoNoticeText)
        .field("NoticeSeconds", &AdManager::NoticeSeconds)
        .op("ShowBanner", &AdManager::ShowBanner)
        .op("HideBanner", &AdManager::HideBanner)
        .op("ToggleBannerVisibility", &AdManager::ToggleBannerVisibility)
        .op("ShowAppOpen", &AdManager::ShowAppOpen)
        .op("LoadInterstitial", &AdManager::LoadInterstitial)
        .op("ShowMainMenuInterstitial", &AdManager::ShowMainMenuInterstitial)
        .op("ShowGamePlayInterstitial", &AdManager::ShowGamePlayInterstitial)
        .op("LoadRewardedAd", &AdManager::LoadRewardedAd)
        .op("ShowMRec", &AdManager::ShowMRec)
        .op("HideMRec", &AdManager::HideMRec)
        .op("ShowAdWithGame", &AdManager::ShowAdWithGame);
    // Only Show is open to scenes. Grant stays private, so the OnReward calls are reached through
    // the callback that Show hands to the ad manager, with its check for one payment per request.
    engine::reflect::Registry::instance()
        .add<RewardedAction>("RewardedAction")
        .field("OnReward", &RewardedAction::OnReward)
        .field("NotAvailable", &RewardedAction::NotAvailable)
        .field("NoticeSeconds", &RewardedAction::NoticeSeconds)
        .op("Show", &RewardedAction::Show);
    // Both parts are cleared together: the instance, so that callers see no manager until a new
    // one is set, and the event, so that handlers added in an earlier run are not called for a
    // reward in a later one.
    engine::register_process_state("AdManager", [] {
        AdManager::Instance.reset();
        AdManager::RewardedAdDoneEvent.clear();
    });
    // Dropping the singleton is enough, because the next Instance() call builds one with the
    // default switches and reads the addresses from the world current at that time.
    engine::register_process_state("RemoteCinfigManager", [] { RemoteCinfigManager::Reset(); });
}

}  // namespace trackbed::game::ads
