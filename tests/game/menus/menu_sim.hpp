// The real menu scenes for menu tests: the content folder, the start-up scene's ad manager on the scripted
// ad network, and what a player does and sees, by scene path.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/ui/ui_actions.hpp"
#include "game/ads/AdManager.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {

class MenuSim : public Sim {
  public:
    MenuSim() {
        use_content();
        meet_every_vehicle();
    }
    explicit MenuSim(WithOfflineAds offline) : Sim(offline) {
        use_content();
        meet_every_vehicle();
    }

    // The kinds of vehicle free roam shows a controls card for, read from its scene.
    static std::set<std::string> free_roam_card_kinds() {
        std::ifstream in(std::filesystem::path(TRACKBED_CONTENT_DIR) / "scenes" / "FreeMode.json");
        std::set<std::string> kinds;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "ControlsCardFreeMode") kinds.insert(c.value("kind", ""));
            for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
        };
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& o : scene.at("objects")) walk(o);
        return kinds;
    }
    // A player who has met every vehicle (the default): the controls cards would pause the free roam
    // these tests drive. `false` forgets them all again (a first launch).
    void meet_every_vehicle(bool met = true) {
        for (const std::string& kind : free_roam_card_kinds())
            prefs().set_int(std::string(game::ProgressKeys::ControlsCardPrefix) + kind, met ? 1 : 0);
    }

    // The start-up scene for one frame (its ad manager starts and survives), the SDK initialised, then
    // `scene`. The start-up scene's own timed steps die with it.
    void with_ad_manager(const std::string& scene) {
        load_scene("Startup");
        frames(1);
        ads().raise_initialised();
        frames(1);
        load_scene(scene);
    }
    game::AdManager& ad_manager() {
        game::AdManager* m = game::AdManager::Instance.get();
        if (!m) throw std::runtime_error("no ad manager: call with_ad_manager first");
        return *m;
    }
    // The next rewarded-video request finds a video ready.
    void video_ready() {
        ads().set_ready(engine::services::AdFormat::Rewarded, ad_manager().rewardedAdID, true);
    }
    // The player watches the video to the end: its reward, then it closes.
    void watch_video() {
        ads().raise_reward(ad_manager().rewardedAdID);
        ads().raise_hidden(ad_manager().rewardedAdID);
        frames(1);
    }

    // Clicks the button at `path`; one that cannot be clicked fails the test with the reason.
    void click(const std::string& path) {
        if (auto error = engine::ui::click(world(), path))
            ADD_FAILURE() << "cannot click " << path << ": " << *error;
    }
    // True when the click could be made (for buttons that should refuse it).
    bool try_click(const std::string& path) { return !engine::ui::click(world(), path).has_value(); }
    std::string text(const std::string& path) {
        std::string error;
        auto t = engine::ui::text_of(world(), path, &error);
        if (!t) ADD_FAILURE() << "no text at " << path << ": " << error;
        return t.value_or("");
    }
    bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
    int stored(std::string_view key, int fallback = -999) { return prefs().get_int(key, fallback); }
    std::string scene() { return world().active_scene(); }
    // Puts a vehicle down at rest at the world position (x, y, z), as if driven there, for three frames.
    void put_down(engine::GameObject& v, float x, float y, float z) {
        v.transform().set_position({x, y, z});
        if (auto* body = v.get_component<engine::physics::RigidBody>()) body->set_velocity({0, 0, 0});
        frames(3);
    }
};

}  // namespace trackbed::testing
