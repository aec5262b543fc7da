// The step every task counter shares: count one delivery, move the task bar by a fixed step (no
// tween; the bar clamps at 1), and complete the mission once the count reaches the completing count,
// unless the mission has already ended. Also how a zone tells whose tag an entering body carries.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::engine::physics {
class Collider;
}

namespace trackbed::game::zones {

struct CounterRule {
    float step = 0;                  // bar units per delivery
    int completing = 0;              // the count that completes the mission
    const char* log_line = nullptr;  // written before completing; null: none
};

// One delivery on `count` and `bar` (a missing bar is skipped). True when this delivery completed the
// mission (GamePlayScript::GameComplete was false and a mission controller was there).
bool CountDelivery(int& count, const engine::Ref<engine::ui::Image>& bar, const CounterRule& rule);

// Adds `delta` to the bar (clamped 0..1); a missing bar reads 0 and stays missing.
float AddToBar(const engine::Ref<engine::ui::Image>& bar, float delta);
float BarValue(const engine::Ref<engine::ui::Image>& bar);

// A loading spot (crates, vehicles): what a load leaving it takes off its bar, and what counting a
// load does to the spot: the load is untagged (no spot counts it again), the bar empties, and the spot
// removes itself at the end of the frame, so that each spot counts one load.
inline constexpr float kSpotLeaveStep = 0.1f;
void TakeLoad(engine::Component& spot, engine::GameObject& load, const engine::Ref<engine::ui::Image>& bar);

// Completes the mission through the scene's mission controller; false (with a log line naming `who`)
// when the scene has none.
bool CompleteMission(const char* who);

// The tag a zone reads of a body: the tag of the entering collider's own object, so that a vehicle with
// several colliders is tagged on the one volume that counts (its tagged part), and a loose piece on
// itself.
bool Tagged(const engine::physics::Collider& other, const char* tag);

}  // namespace trackbed::game::zones
