/*
 * Turns the parsed sprite JSON into a ui::SpriteArt, checking each value before it is stored.
 * read_sprite_art walks the sprites and their keys, and hands shape lists to a Reader, which
 * carries the file name for messages and does the typed reads. The pointer string grows on the way
 * down, from sprite to key to array index, so a failure names the exact spot. The first problem
 * throws a ContentError and ends the read, so the caller gets either the whole art or nothing.
 */
#include "engine/scene_io/sprite_art.hpp"

#include <cmath>

namespace trackbed::engine::scene_io {
namespace {

using nlohmann::json;
using reflect::ContentError;

// Keeps the file name by reference, so the string must outlive the Reader; read_sprite_art uses it
// as a local for the length of one call.
struct Reader {
    const std::string& file;
    // Never returns, which lets the checks below go straight on to use the value they have just
    // tested.
    [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const {
        throw ContentError(file + ": " + pointer + ": " + problem);
    }
    float number(const json& j, const std::string& pointer) const {
        if (!j.is_number()) fail(pointer, "expected a number, got " + std::string(j.type_name()));
        const auto v = j.get<float>();
        // A number such as 1e39 is valid JSON but too large for a float, and would otherwise end
        // up as infinity in the geometry.
        if (!std::isfinite(v)) fail(pointer, "expected a finite number");
        return v;
    }
    // The length must match exactly. Each element is read with its own index in the pointer, so a
    // bad third value of a rect is reported at ".../rect/2".
    std::vector<float> numbers(const json& j, std::size_t count, const std::string& pointer) const {
        if (!j.is_array() || j.size() != count)
            fail(pointer, "expected an array of " + std::to_string(count) + " numbers");
        std::vector<float> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(number(j[i], pointer + "/" + std::to_string(i)));
        return out;
    }
    // An absent key leaves `out` as it was, so the caller's default stands.
    void pair(const json& j, const char* key, float out[2], const std::string& pointer) const {
        if (!j.contains(key)) return;
        const std::vector<float> v = numbers(j[key], 2, pointer + "/" + key);
        out[0] = v[0], out[1] = v[1];
    }

    // A list of x y pairs, at least `least` of them.
    std::vector<float> pairs(const json& j, std::size_t least, const std::string& pointer) const {
        // `least` counts points, not numbers: a polygon with least 3 needs 6 numbers, and 7 fails
        // because the last x has no y.
        if (!j.is_array() || j.size() % 2 != 0 || j.size() < least * 2)
            fail(pointer, "expected an array of at least " + std::to_string(least) + " points (x y pairs)");
        return numbers(j, j.size(), pointer);
    }

    void color(const json& j, unsigned char out[4], const std::string& pointer) const {
        // A value that is not a string becomes empty text, so it fails the same test as a
        // malformed colour.
        const std::string text = j.is_string() ? j.get<std::string>() : std::string();
        // The search starts after the '#'. Empty text also gives npos here, which is why it is
        // tested for separately before text[0] is read.
        const bool hex = text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (text.empty() || text[0] != '#' || !hex || (text.size() != 7 && text.size() != 9))
            fail(pointer, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + reflect::json_excerpt(j));
        // "#ff8000" has 7 characters, so pairs are read at 1, 3 and 5 and out[3] keeps the alpha
        // it came with; 9 characters set all four bytes. The hex test above means stoi cannot
        // throw here.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
            out[i] = static_cast<unsigned char>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16));
    }

    // Works in two passes. The first finds the one key that names the kind and reads its points;
    // the second checks the remaining keys against that kind. They cannot be merged, because an
    // attribute such as "color" may be visited before the key that names the kind.
    ui::SpriteShape shape(const json& j, const std::string& pointer) const {
        using Kind = ui::SpriteShape::Kind;
        if (!j.is_object()) fail(pointer, "expected a shape object");
        static const std::pair<const char*, Kind> kinds[] = {
            {"rect", Kind::Rect}, {"disc", Kind::Disc},       {"polygon", Kind::Polygon},
            {"line", Kind::Line}, {"stripes", Kind::Stripes}, {"ground", Kind::Ground}};
        ui::SpriteShape s;
        const char* found = nullptr;
        for (const auto& [key, kind] : kinds) {
            if (!j.contains(key)) continue;
            // The loop goes on after a match so that a second kind is noticed instead of ignored.
            if (found)
                fail(
                    pointer,
                    std::string("a shape is one of rect, disc, polygon, line, stripes or ground, not both ") +
                        found + " and " + key);
            found = key;
            s.kind = kind;
            const std::string at = pointer + "/" + key;
            switch (kind) {
                case Kind::Rect:
                    s.points = numbers(j[key], 4, at);
                    break;
                case Kind::Disc:
                    s.points = numbers(j[key], 3, at);
                    break;
                case Kind::Polygon:
                    s.points = pairs(j[key], 3, at);
                    break;
                case Kind::Line:
                case Kind::Ground:
                    s.points = pairs(j[key], 2, at);
                    break;
                case Kind::Stripes:
                    s.points = numbers(j[key], 1, at);
                    break;
            }
        }
        if (!found) fail(pointer, "expected a shape: rect, disc, polygon, line, stripes or ground");
        const bool rect = s.kind == Kind::Rect, disc = s.kind == Kind::Disc, line = s.kind == Kind::Line;
        for (const auto& [key, value] : j.items()) {
            const std::string at = pointer + "/" + key;
            if (key == found) continue;
            if (key == "shade") {
                s.shade = number(value, at);
                if (s.shade < 0) fail(at, "expected a shade of 0 or more");
            } else if (key == "opaque") {
                if (!value.is_boolean()) fail(at, "expected true or false");
                s.opaque = value.get<bool>();
            } else if (key == "color") {
                color(value, s.color, at);
                // Records that the file gave this shape a colour, since the bytes in `color` alone
                // cannot tell a given colour from the default.
                s.fixed = true;
            } else if (key == "rounding" && rect) {
                s.rounding = number(value, at);
            } else if (key == "min_rounding" && rect) {
                s.min_rounding = number(value, at);
            } else if (key == "corners" && rect) {
                if (value != "top") fail(at, "expected \"top\" (all four corners are rounded otherwise)");
                s.top_corners = true;
            } else if ((key == "outline" && (rect || disc)) || (key == "width" && line)) {
                // An outline's width and a line's width share one field; the conditions on the
                // kind keep the two keys from both applying to one shape.
                s.outline = number(value, at);
            } else if (key == "min_width" && (rect || disc || line)) {
                s.min_width = number(value, at);
            } else if (key == "segments" && disc) {
                if (!value.is_number_integer() || value.get<int>() < 3 || value.get<int>() > 256)
                    fail(at, "expected a whole number of segments from 3 to 256");
                s.segments = value.get<int>();
            } else {
                // Known keys on the wrong kind end up here too, for example "segments" on a rect,
                // so a setting without effect is reported.
                fail(at, "unknown key for a " + std::string(found) + " shape");
            }
        }
        // Tested after the loop because "width" may be missing altogether; the field's default is
        // then what gets judged.
        if (line && s.outline <= 0) fail(pointer + "/width", "a line needs a width above 0");
        if (s.kind == Kind::Stripes && !(s.points[0] > 0))
            fail(pointer + "/stripes", "expected a width above 0");
        return s;
    }

    std::vector<ui::SpriteShape> shapes(const json& j, const std::string& pointer) const {
        if (!j.is_array()) fail(pointer, "expected an array of shapes");
        std::vector<ui::SpriteShape> out;
        for (std::size_t i = 0; i < j.size(); ++i)
            out.push_back(shape(j[i], pointer + "/" + std::to_string(i)));
        return out;
    }
};

// Sprite names are JSON pointer tokens in messages: '~' and '/' are escaped as pointers require.
std::string token(const std::string& name) {
    // Escaping character by character in one pass keeps the '~' written for a '/' from being
    // escaped again: "a/b~c" becomes "a~1b~0c".
    std::string out;
    for (char c : name)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

}  // namespace

ui::SpriteArt read_sprite_art(const json& j, const std::string& file) {
    const Reader r{file};
    if (!j.is_object()) r.fail("/", "expected an object of sprites by name");
    ui::SpriteArt art;
    for (const auto& [name, value] : j.items()) {
        const std::string pointer = "/" + token(name);
        if (!value.is_object()) r.fail(pointer, "expected a sprite object");
        ui::Sprite sprite;
        for (const auto& [key, field] : value.items()) {
            const std::string at = pointer + "/" + key;
            if (key == "box") {
                if (field != "square" && field != "rect")
                    r.fail(at, "expected \"square\" (an icon) or \"rect\" (a sprite filling its rectangle)");
                sprite.square = field == "square";
            } else if (key == "shapes") {
                sprite.shapes = r.shapes(field, at);
            } else if (key == "picture") {
                sprite.picture = r.shapes(field, at);
            } else if (key == "view") {
                if (!field.is_object()) r.fail(at, "expected a view object");
                // Checked before the reads because pair() skips absent keys, so a misspelt one
                // would otherwise pass silently.
                for (const auto& [vkey, unused] : field.items())
                    if (vkey != "size" && vkey != "fit" && vkey != "at")
                        r.fail(at + "/" + vkey, "unknown key for a view (size, fit, at)");
                r.pair(field, "size", sprite.view.size, at);
                r.pair(field, "fit", sprite.view.fit, at);
                r.pair(field, "at", sprite.view.at, at);
                // Tests the stored size, so a view that leaves "size" out is judged by the default
                // it keeps.
                if (!(sprite.view.size[0] > 0 && sprite.view.size[1] > 0))
                    r.fail(at + "/size", "expected a size above 0");
            } else {
                r.fail(at, "unknown key for a sprite (box, shapes, view, picture)");
            }
        }
        // Waits until all keys are read, because the rule ties "box" to the shapes and the
        // picture, and "box" may be absent, leaving the default. An empty "picture" array passes.
        if (sprite.square) {
            // An icon turns with its image and fills a square: it has no picture, and no shapes that
            // reach to the edges of a rectangle.
            if (!sprite.picture.empty())
                r.fail(pointer + "/picture", "an icon (box \"square\") has no picture");
            // shapes() adds one entry per array element, so `i` is also the index in the file.
            for (std::size_t i = 0; i < sprite.shapes.size(); ++i)
                if (sprite.shapes[i].kind == ui::SpriteShape::Kind::Stripes ||
                    sprite.shapes[i].kind == ui::SpriteShape::Kind::Ground)
                    r.fail(pointer + "/shapes/" + std::to_string(i),
                           "stripes and ground fill a rectangle, not an icon's square");
        }
        // Names are unique within a JSON object, so emplace does not meet an earlier sprite of the
        // same name.
        art.sprites.emplace(name, std::move(sprite));
    }
    return art;
}

}  // namespace trackbed::engine::scene_io
