// Vector art the content draws its named sprites with (content/sprites.json): each sprite is a list of
// shapes in the coordinates of its rectangle, painted in the image's colour or a shade of it. The
// engine only interprets the shapes; what a sprite shows is the game's.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trackbed::engine::ui {

struct SpriteShape {
    enum class Kind { Rect, Disc, Polygon, Line, Stripes, Ground };
    Kind kind = Kind::Rect;
    // Rect: x0 y0 x1 y1; Disc: x y r; Polygon (convex): its corners x y; Line: its points x y;
    // Stripes: their width (in heights of the rectangle, slanted at 45 degrees, as far apart as they are
    // wide); Ground: the points of a skyline x y, filled down to the rectangle's bottom.
    std::vector<float> points;
    float rounding = 0;        // a rect's corner radius
    float min_rounding = 0;    // its least radius, in pixels
    bool top_corners = false;  // only the top corners rounded
    float outline = 0;         // a rect or disc drawn as an outline this thick (0: filled); a line's width
    float min_width = 0;       // the outline's or line's least width, in pixels
    int segments = 0;          // a disc's (0: chosen by its size)
    float shade = 1;           // multiplies the red, green and blue of the image's colour
    bool opaque = false;       // drawn at full alpha whatever the image's
    bool fixed = false;        // drawn in `color` instead of the image's colour
    unsigned char color[4] = {0, 0, 0, 255};
};

// Where a sprite's picture sits in its rectangle: a box of `size` units, scaled to fill at most `fit`
// of the rectangle's width and height, its centre at `at` (fractions of the rectangle).
struct SpriteView {
    float size[2] = {1, 1};
    float fit[2] = {1, 1};
    float at[2] = {0.5f, 0.5f};
};

struct Sprite {
    // An icon fills the square centred in its rectangle and turns with the image: its shapes are in
    // -0.5..0.5 of the square (y down), drawn as polygons; lengths in sides of the square.
    bool square = false;
    // Otherwise shapes in fractions of the rectangle's width and height; roundings and widths in fractions of
    // its shorter side.
    std::vector<SpriteShape> shapes;
    // Drawn over the shapes in the view's units, unless the image prints texts over itself.
    SpriteView view;
    std::vector<SpriteShape> picture;
};

struct SpriteArt {
    std::map<std::string, Sprite, std::less<>> sprites;
    const Sprite* find(std::string_view name) const {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : &it->second;
    }
};

}  // namespace trackbed::engine::ui
