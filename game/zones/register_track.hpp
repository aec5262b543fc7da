// Registers the track missions' zones, counters and material emitters.
#pragma once

namespace trackbed::game::zones {

void register_track_types();

}  // namespace trackbed::game::zones
