// What the window does differently inside a web page, once per frame: copies the preference store to
// the browser's own storage after each write that reached the file (and says once if the browser
// refuses), and steers the tilt scheme with the device's orientation when the page reports one. The
// page's side is engine/frontend/web/page.js.
#pragma once

#include "engine/core/world.hpp"

namespace trackbed::engine::frontend::window {

void page_frame(World& world);
// The run has ended with `code`: the page shows what it printed (the store, for tests).
void page_ended(int code);

}  // namespace trackbed::engine::frontend::window
