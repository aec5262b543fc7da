// Registers the autopilot's plan component, which mission content carries.
#pragma once

namespace trackbed::game::autopilot {
void register_types();
}
