// LegacyAdListener: a reward event whose second part is not a number still restores the sound; the
// event is written down and the game is never left muted by a malformed string.
#include "game/ads/LegacyAdListener.hpp"

#include <charconv>
#include <string_view>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/prefs/store.hpp"
#include "game/progress/ProgressKeys.hpp"

namespace trackbed::game {

std::string LegacyAdListener::sdkKey;
bool LegacyAdListener::rewardedAd = false;
bool LegacyAdListener::simpleAd = false;
bool LegacyAdListener::adShowing = false;

namespace {
// The second "|"-separated part as a number; false when it is missing or not one.
bool second_part_is_number(std::string_view ev) {
    const auto first = ev.find('|');
    if (first == std::string_view::npos) return false;
    std::string_view part = ev.substr(first + 1);
    part = part.substr(0, part.find('|'));
    double value = 0;
    const auto [end, error] = engine::number_from_chars(part.data(), part.data() + part.size(), value);
    return !part.empty() && error == std::errc() && end == part.data() + part.size();
}
}  // namespace

void LegacyAdListener::start() {
    world().dont_destroy_on_load(&game_object());
}

void LegacyAdListener::onLegacyAdEventReceived(std::string ev) {
    const auto* app = world().find_service<engine::platform::Application>();
    if (app && app->reachability() == engine::platform::Reachability::NotReachable) return;

    ActiveSceneName = world().active_scene();
    if (world().active_scene_index() == MenuSceneName) count = 0;

    auto& mixer = engine::audio::mixer(world());
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
        world().prefs().set_string(ProgressKeys::RewardedAdMarker, "rewarded ad is called");
        if (!second_part_is_number(ev))
            engine::Log::info("Legacy reward event without a numeric amount: \"" + ev + "\"");
        mixer.set_listener_volume(1.0f);
    } else if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN") {
        adShowing = false;
        mixer.set_listener_volume(0.0f);
    } else if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED") {
        mixer.set_listener_volume(1.0f);
    } else if (ev == "LOADFAILED") {
        if (count < kMaxCount) ++count;
    }
    // "LOADEDINTER" and anything else: nothing to do.
}

}  // namespace trackbed::game
