// Registers the radar's component types and their process-wide statics.
#pragma once

namespace trackbed::game::mission {
void register_radar_types();
}
