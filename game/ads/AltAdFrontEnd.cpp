// AltAdFrontEnd: one log line per handled event.
#include "game/ads/AltAdFrontEnd.hpp"

#include "engine/core/log.hpp"

namespace trackbed::game {

// Writes one fixed line to the log for each ad event that reaches a handler; the handlers keep no
// state, so they may run in any order and any number of times. The stored message is static,
// shared by all instances, and the handlers neither read nor change it.
std::string AltAdFrontEnd::outputMessage;

void AltAdFrontEnd::HandleAdLoaded() {
    engine::Log::info("HandleAdLoaded event received");
}
void AltAdFrontEnd::HandleAdOpened() {
    engine::Log::info("HandleAdOpened event received");
}
void AltAdFrontEnd::HandleAdClosed() {
    engine::Log::info("HandleAdClosed event received");
}
void AltAdFrontEnd::HandleAdLeftApplication() {
    engine::Log::info("HandleAdLeftApplication event received");
}
void AltAdFrontEnd::HandleInterstitialLoaded() {
    engine::Log::info("HandleInterstitialLoaded event received");
}
void AltAdFrontEnd::HandleInterstitialOpened() {
    engine::Log::info("HandleInterstitialOpened event received");
}
void AltAdFrontEnd::HandleInterstitialClosed() {
    engine::Log::info("HandleInterstitialClosed event received");
}
void AltAdFrontEnd::HandleInterstitialLeftApplication() {
    engine::Log::info("HandleInterstitialLeftApplication event received");
}
// The prefix tells the formats apart in the log: HandleRewardedAd here, HandleInterstitial and
// plain HandleAd above.
void AltAdFrontEnd::HandleRewardedAdLoaded() {
    engine::Log::info("HandleRewardedAdLoaded event received");
}
void AltAdFrontEnd::HandleRewardedAdOpening() {
    engine::Log::info("HandleRewardedAdOpening event received");
}
void AltAdFrontEnd::HandleRewardedAdClosed() {
    engine::Log::info("HandleRewardedAdClosed event received");
}

}  // namespace trackbed::game
