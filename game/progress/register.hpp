// Registers the progress-and-flow components (start-up, scene switch, music, sound effects, settings
// screen), their fields and operations, their process-wide state and the menu sounds.
#pragma once

namespace trackbed::game::progress {
void register_types();
}
