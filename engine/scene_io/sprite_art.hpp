// Reads the content's sprite art (sprites.json: { "NAME": { "shapes": [...], "view": {...},
// "picture": [...] } }). A shape is one of
//   { "rect": [x0, y0, x1, y1], "rounding": r, "outline": width, "min_width": px, "shade": k }
//   { "disc": [x, y, r], "segments": n, "shade": k }
//   { "quad": [x0, y0, x1, y1, x2, y2, x3, y3], "shade": k }
//   { "line": [x0, y0, x1, y1], "width": w, "min_width": px, "shade": k }
// Every problem is a ContentError naming the file and the JSON pointer.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/field_codec.hpp"
#include "engine/ui/sprite_art.hpp"

namespace trackbed::engine::scene_io {

ui::SpriteArt read_sprite_art(const nlohmann::json& j, const std::string& file);

}  // namespace trackbed::engine::scene_io
