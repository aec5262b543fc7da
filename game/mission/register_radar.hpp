// Registers the radar's and the mission guide's component types and the radar's process-wide statics.
#pragma once

namespace trackbed::game::mission {
void register_radar_types();
}
