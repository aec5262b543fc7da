// The one step every task counter takes per delivery: count it, move the bar on by the counter's step
// (no tween; the bar clamps at 1), and complete the mission once the count reaches the counter's
// completing count, unless the mission has already ended. Counters keep counting after completion.
//
// Also the zones' shared set-up check: a scene whose zone reports to a counter must hold that counter,
// and a zone whose children do not fit its rules names itself in an error line when the scene loads.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::game::zones {

struct FillRule {
    float step = 0.0f;         // bar fill added per delivery (0..1)
    int completing_count = 0;  // the delivery with this count (or any later one) completes
    bool log_complete = true;  // writes "Level Complete" before completing
};

// One delivery on `count` and `bar` (a missing bar is skipped; the count still counts).
void CountDelivery(int& count, const engine::Ref<engine::ui::Image>& bar, const FillRule& rule);

// An error line "<Type> on <path>: <problem>", the form every zone's set-up error takes.
void SetUpError(const engine::Component& zone, const std::string& problem);

// At load: the zone's counter is in the scene (active), or a set-up error says it is not. Its
// deliveries then count nowhere, and nothing else breaks.
template <class Counter>
bool RequireCounter(const engine::Component& zone, const char* counter_name) {
    if (zone.world().find_object_of_type<Counter>()) return true;
    SetUpError(zone, std::string("the scene has no ") + counter_name + "; its deliveries are not counted");
    return false;
}

// Calls FillingSand() on the counter the scene published, if any.
template <class Counter>
void Deliver() {
    if (Counter* c = Counter::Instance.get()) c->FillingSand();
}

}  // namespace trackbed::game::zones
