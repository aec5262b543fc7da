// The stones counter: each stone that reaches its basket (a StonesScript trigger) moves the task bar by
// 0.04, and the 25th completes the mission. The counter of the current scene is reached through
// `Instance`, set when it starts.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game {

class DiggerFiller : public engine::Component {
public:
    engine::Ref<engine::ui::Image> filler;  // the task bar
    int fillingsand = 0;                    // deliveries counted so far
    static engine::Ref<DiggerFiller> Instance;

    static constexpr float kStep = 0.04f;
    static constexpr int kCompleting = 25;

    void start() override;  // Instance = this, count from 0 (the bar keeps what the scene set)
    void FillingSand();     // one stone delivered
};

}  // namespace trackbed::game
