// Content rules of the task zones, checked when the content loads: a zone that reports to a counter or
// a manager needs one in the scene where it can reach it (in its own mission's content or outside every
// mission), so that a broken scene is refused at load naming the zone, never found at the first delivery.
#pragma once

#include <string>

#include "engine/core/world.hpp"

namespace trackbed::game::zones {

// Throws engine::reflect::ContentError ("FILE: /path/of/zone: ...") for the first zone whose partner is
// missing. `scene` is built and not awake.
void CheckScene(const engine::World& scene, const std::string& file);

}  // namespace trackbed::game::zones
