// What the plain task counters share: a task bar, the deliveries counted so far and the counter of the
// current scene in the class's own static `Instance` (set when it starts, the count from 0; the bar
// keeps what the scene set). Each counter names itself and its rule:
//
//   class SandFillerScript : public zones::PlainCounter<SandFillerScript> {
//       static constexpr zones::CounterRule kRule{0.0067f, 151, "Level Complete"};
//   };
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/ui/image.hpp"
#include "game/zones/FillCounter.hpp"

namespace trackbed::game::zones {

template <class Self>
class PlainCounter : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> filler;     // the task bar
    int fillingsand = 0;                       // deliveries counted so far
    static inline engine::Ref<Self> Instance;  // the counter of the current scene

    void start() override {
        Instance = static_cast<Self*>(this);
        fillingsand = 0;
    }
    // One delivery: the count, the bar's step, and the mission's completion at the completing count.
    void FillingSand() { CountDelivery(fillingsand, filler, Self::kRule); }

    // Registers the counter's fields and its operation under `name`.
    static void Register(const std::string& name) {
        engine::reflect::Registry::instance()
            .add<Self>(name)
            .field("filler", static_cast<engine::Ref<engine::ui::Image> Self::*>(&PlainCounter::filler))
            .field("fillingsand", static_cast<int Self::*>(&PlainCounter::fillingsand))
            .op("FillingSand", static_cast<void (Self::*)()>(&PlainCounter::FillingSand));
    }
};

}  // namespace trackbed::game::zones
