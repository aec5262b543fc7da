// Receives the legacy ad SDK's event strings (by the operation name onLegacyAdEventReceived) and mutes
// the game while its full-screen ads play. Survives scene loads.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace trackbed::game {

class LegacyAdListener : public engine::Component {
  public:
    static constexpr int kMaxCount = 100;

    static std::string sdkKey;    // kept for the scene; nothing sets or reads it (never logged)
    static bool rewardedAd;       // kept for the scene; nothing sets or reads it
    static bool simpleAd;         // kept for the scene; nothing sets or reads it
    static bool adShowing;        // cleared when a legacy ad starts; nothing reads it
    std::string ActiveSceneName;  // the active scene at the last event
    int MenuSceneName = 1;        // build index of the menu scene
    int count = 0;                // load failures since the menu scene was last active, at most 100

    void start() override;
    void onLegacyAdEventReceived(std::string ev);
};

}  // namespace trackbed::game
