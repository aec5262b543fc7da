// What the window gives back to the system once a scene is up. The malloc trim threshold is kept high
// for frame speed (the software GL driver's per-frame lists are reused rather than faulted in again),
// so what a scene's loading and first frames freed would otherwise stay with the process for the
// whole scene.
#pragma once

namespace trackbed::engine::frontend::window {

// Returns the C library's free memory to the system. Returns the kilobytes the resident set shrank by
// (0 where it cannot tell).
long give_back_idle_memory();

}  // namespace trackbed::engine::frontend::window
