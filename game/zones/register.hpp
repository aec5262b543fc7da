// Registers the station missions' task zones and counters (stones, river sand, crates, vehicles, the
// train stop, mud, dust), their fields, operations and process-wide statics.
#pragma once

namespace trackbed::game::zones {
void register_types();
}
