// Reads the content's sprite art (sprites.json: { "NAME": { "box": "square" | "rect", "shapes": [...],
// "view": {...}, "picture": [...] } }). A shape is one of
//   { "rect": [x0, y0, x1, y1], "rounding": r, "min_rounding": px, "corners": "top", "outline": width }
//   { "disc": [x, y, r], "segments": n, "outline": width }
//   { "polygon": [x0, y0, x1, y1, x2, y2, ...] }
//   { "line": [x0, y0, x1, y1, ...], "width": w }
//   { "stripes": [width] }
//   { "ground": [x0, y0, x1, y1, ...] }
// each with "shade": k, "opaque": true, "color": "#rrggbb" or "#rrggbbaa", and outlines and lines with
// "min_width": px. Every problem is a ContentError naming the file and the JSON pointer.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/field_codec.hpp"
#include "engine/ui/sprite_art.hpp"

namespace trackbed::engine::scene_io {

ui::SpriteArt read_sprite_art(const nlohmann::json& j, const std::string& file);

}  // namespace trackbed::engine::scene_io
