// Registers the vehicle components (working parts, parking tasks, control inputs, cosmetics), their
// fields and operations, and their process-wide statics (the ten slider values, the crane's shared rates).
#pragma once

namespace trackbed::game::vehicles {
void register_types();
}
