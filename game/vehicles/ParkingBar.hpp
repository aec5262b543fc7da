// The parking task the career vehicles share: a fill bar that rises by 0.1 per game second while the
// vehicle stands in a zone tagged "park" and falls at the same rate elsewhere, and the steps a vehicle
// takes when it completes on a zone. Each vehicle runs these steps in its own order (see its component).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace trackbed::engine::physics {
class Collider;
}

namespace trackbed::game::parking {

inline constexpr float kRate = 0.1f;  // bar units per game second: an empty bar fills in 10 s
inline constexpr const char* kTag = "park";

// The frame step of the bar: up while `inside`, down otherwise (the bar clamps to 0..1). No bar: nothing.
void StepBar(const engine::Ref<engine::ui::Image>& bar, bool inside, float dt);
// The bar reads exactly 1 (a missing bar never does).
bool IsFull(const engine::Ref<engine::ui::Image>& bar);
void Empty(const engine::Ref<engine::ui::Image>& bar);
// The zone's object carries the tag "park" (exact, case-sensitive).
bool IsParkZone(const engine::physics::Collider& zone);
// World position, then world orientation of the zone's object.
void MoveOnto(engine::GameObject& vehicle, const engine::physics::Collider& zone);
// Makes the vehicle's own rigid body kinematic, so physics no longer moves it.
void Freeze(engine::GameObject& vehicle);
// Switches the zone's object off, so that the zone completes only once.
void SwitchOff(engine::physics::Collider& zone);
// The stay step every vehicle begins with: inside a park zone sets `inside`; true once the bar is also
// full, when the vehicle may settle on the zone.
bool FullInZone(const engine::physics::Collider& zone, bool& inside,
                const engine::Ref<engine::ui::Image>& bar);
// Settling on the zone: MoveOnto, Freeze, then SwitchOff.
void Settle(engine::GameObject& vehicle, engine::physics::Collider& zone);
// The exit step: leaving a park zone clears `inside`.
void Leave(const engine::physics::Collider& zone, bool& inside);
// Switches the vehicle controller on the vehicle's own object off (it holds still, ignoring its driver).
void StopDriving(engine::GameObject& vehicle);

}  // namespace trackbed::game::parking
