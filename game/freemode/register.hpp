// Registers free roam: its controller, the vehicle switch and its zones, and the vehicles' free-roam
// components.
#pragma once

namespace trackbed::game::freemode {
void register_types();
}
