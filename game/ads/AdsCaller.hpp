// A hook for scenes: the first AdsCaller created is the one reached through Insatance; its operations do
// nothing.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

class AdsCaller : public engine::Component {
  public:
    static engine::Ref<AdsCaller> Insatance;
    void awake() override {
        if (!Insatance) Insatance = this;
    }
    void ShowPrimaryInterstitail() {}
    void ShowPrimaryRewarded() {}
    void ShowSecondary() {}
    void ShowSecondaryRewardedAd() {}
};

}  // namespace trackbed::game
