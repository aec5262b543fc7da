// The per-step rules of the surface-shaping zones, on plain transforms: a layer rising while material
// lies on it, sand pressed down by the roller while a second surface comes up. Heights are the local y
// of the zone's children, in metres; `dt` is one physics step's length in game seconds.
#pragma once

#include "engine/core/transform.hpp"

namespace trackbed::game::zones {

inline constexpr float kLayerTop = 0.23f;     // a raised layer stops at the first step that finds it here
inline constexpr float kSandBottom = -0.68f;  // pressed sand stops sinking here
inline constexpr float kSurfaceTop = 0.4f;    // the second surface stops rising here
inline constexpr float kSurfaceRate = 0.8f;   // the second surface rises 0.8 m for each metre the sand sinks

// Raises the layer by dt (1 m per game second) while it is below kLayerTop; x and z stay.
void RaiseLayer(engine::Transform& layer, float dt);

// Sinks the sand by dt while it is above kSandBottom, and only in such a step lifts the second surface
// by kSurfaceRate x dt while that is below kSurfaceTop.
void PressSand(engine::Transform& sand, engine::Transform& surface, float dt);

}  // namespace trackbed::game::zones
