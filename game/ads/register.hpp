// Registers the ad manager's schema and its process-wide state.
#pragma once

namespace trackbed::game::ads {
void register_types();
}
