// Registers every component type the engine itself provides (shapes, cameras, physics, interface,
// audio) with the reflection registry. Idempotent.
#pragma once

namespace trackbed::engine {
void register_engine_types();
}
