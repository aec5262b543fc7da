// Registers the mission scene's component types (controller, level set-up, objectives, pause menu), their
// fields and operations, and their process-wide state.
#pragma once

namespace trackbed::game::mission {
void register_types();
}
