// The dump truck's and the transporter's working parts: the tipping bed (its pitch in the world) and the
// rear gate (local x), each moved at 50 degrees per game second while its slider is beyond +-0.4.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game::truck {

inline constexpr float kThreshold = 0.4f;    // slider values within +-0.4 move nothing
inline constexpr float kRate = 50.0f;        // degrees per game second
inline constexpr float kBedLowest = -35.0f;  // tipped fully up (world pitch)
inline constexpr float kBedHighest = 0.0f;   // lying flat

// Above +0.4 the bed tips up (towards -35), below -0.4 it lowers (towards 0). No bed: nothing.
void DriveBed(const engine::Ref<engine::GameObject>& bed, float slider, float dt);
// Above +0.4 the gate turns by +50/s, below -0.4 by -50/s, within [min, max]. No gate: nothing.
void DriveGate(const engine::Ref<engine::GameObject>& gate, float slider, float min, float max, float dt);

}  // namespace trackbed::game::truck
