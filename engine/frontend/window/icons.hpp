// The interface's own vector icons (lock, star, tick, arrow, pause, home, restart, play, close, and a
// few more) and backdrops (pill, button frame, glow), drawn with Dear ImGui draw lists in the colour of
// their image; and the interpreter of the content's sprite art (what the game's own pictures are).
#pragma once

#include <imgui.h>

#include <string_view>

namespace trackbed::engine::ui {
struct Sprite;
}

namespace trackbed::engine::frontend::window {

// The icon's name without a "sprite:" prefix, lower case; unknown names give "".
std::string_view icon_key(std::string_view sprite_name);

// Draws the named icon centred in the square that fits in min..max, turned by `angle` radians
// (clockwise on screen). False, drawing nothing, for a name this painter does not know.
bool draw_icon(ImDrawList* list, std::string_view sprite_name, ImVec2 min, ImVec2 max, ImU32 color,
               float angle = 0);

// Sprites that fill their whole rectangle rather than a square in it (a pill, a button's frame, a soft
// glow). False, drawing nothing, for other names.
bool is_backdrop(std::string_view sprite_name);
bool draw_backdrop(ImDrawList* list, std::string_view sprite_name, ImVec2 min, ImVec2 max, ImU32 color);

// Draws a sprite of the content's art over min..max in `color`: an icon in the square centred there,
// turned by `angle` radians, anything else over the whole rectangle. `picture`: false leaves out its
// picture (an image that prints texts over itself shows the shapes alone).
void draw_sprite(ImDrawList* list, const ui::Sprite& sprite, ImVec2 min, ImVec2 max, ImU32 color,
                 bool picture = true, float angle = 0);

}  // namespace trackbed::engine::frontend::window
