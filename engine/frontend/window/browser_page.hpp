// What the window does differently inside a web page, once per frame: copies the preference store to
// the browser's own storage after each write that reached the file (and says once if the browser
// refuses), and steers the tilt scheme with the device's orientation when the page reports one. The
// page's side is engine/frontend/web/page.js.
#pragma once

#include <string>

#include "engine/core/world.hpp"

namespace trackbed::engine::frontend::window {

void page_frame(World& world);
// The browser's name for what draws the page (WebGL reports only "WebKit WebGL" to glGetString), or ""
// when the browser keeps it to itself.
std::string page_renderer();
// The run has ended with `code`: the page shows what it printed (the store, for tests).
void page_ended(int code);

}  // namespace trackbed::engine::frontend::window
