// The sounds of the menus, declared once per process so that scene files can name them:
// "clip:menu_music" (the menu loop) and "clip:click" (buttons).
#pragma once

namespace trackbed::game {
void DeclareMenuClips();
}
