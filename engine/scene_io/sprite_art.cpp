#include "engine/scene_io/sprite_art.hpp"

#include <cmath>

namespace trackbed::engine::scene_io {
namespace {

using nlohmann::json;
using reflect::ContentError;

struct Reader {
    const std::string& file;
    [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const {
        throw ContentError(file + ": " + pointer + ": " + problem);
    }
    float number(const json& j, const std::string& pointer) const {
        if (!j.is_number()) fail(pointer, "expected a number, got " + std::string(j.type_name()));
        const auto v = j.get<float>();
        if (!std::isfinite(v)) fail(pointer, "expected a finite number");
        return v;
    }
    std::vector<float> numbers(const json& j, std::size_t count, const std::string& pointer) const {
        if (!j.is_array() || j.size() != count)
            fail(pointer, "expected an array of " + std::to_string(count) + " numbers");
        std::vector<float> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(number(j[i], pointer + "/" + std::to_string(i)));
        return out;
    }
    void pair(const json& j, const char* key, float out[2], const std::string& pointer) const {
        if (!j.contains(key)) return;
        const std::vector<float> v = numbers(j[key], 2, pointer + "/" + key);
        out[0] = v[0], out[1] = v[1];
    }

    ui::SpriteShape shape(const json& j, const std::string& pointer) const {
        if (!j.is_object()) fail(pointer, "expected a shape object");
        static const std::pair<const char*, std::pair<ui::SpriteShape::Kind, std::size_t>> kinds[] = {
            {"rect", {ui::SpriteShape::Kind::Rect, 4}},
            {"disc", {ui::SpriteShape::Kind::Disc, 3}},
            {"quad", {ui::SpriteShape::Kind::Quad, 8}},
            {"line", {ui::SpriteShape::Kind::Line, 4}}};
        ui::SpriteShape s;
        const char* found = nullptr;
        for (const auto& [key, kind] : kinds) {
            if (!j.contains(key)) continue;
            if (found)
                fail(pointer, std::string("a shape is one of rect, disc, quad or line, not both ") + found +
                                  " and " + key);
            found = key;
            s.kind = kind.first;
            s.points = numbers(j[key], kind.second, pointer + "/" + key);
        }
        if (!found) fail(pointer, "expected a shape: rect, disc, quad or line");
        for (const auto& [key, value] : j.items()) {
            const std::string at = pointer + "/" + key;
            if (key == found) continue;
            if (key == "shade") {
                s.shade = number(value, at);
                if (s.shade < 0) fail(at, "expected a shade of 0 or more");
            } else if (key == "rounding" && s.kind == ui::SpriteShape::Kind::Rect) {
                s.rounding = number(value, at);
            } else if ((key == "outline" && s.kind == ui::SpriteShape::Kind::Rect) ||
                       (key == "width" && s.kind == ui::SpriteShape::Kind::Line)) {
                s.outline = number(value, at);
            } else if (key == "min_width" &&
                       (s.kind == ui::SpriteShape::Kind::Rect || s.kind == ui::SpriteShape::Kind::Line)) {
                s.min_width = number(value, at);
            } else if (key == "segments" && s.kind == ui::SpriteShape::Kind::Disc) {
                if (!value.is_number_integer() || value.get<int>() < 3 || value.get<int>() > 256)
                    fail(at, "expected a whole number of segments from 3 to 256");
                s.segments = value.get<int>();
            } else {
                fail(at, "unknown key for a " + std::string(found) + " shape");
            }
        }
        if (s.kind == ui::SpriteShape::Kind::Line && s.outline <= 0)
            fail(pointer + "/width", "a line needs a width above 0");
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
            if (key == "shapes") {
                sprite.shapes = r.shapes(field, at);
            } else if (key == "picture") {
                sprite.picture = r.shapes(field, at);
            } else if (key == "view") {
                if (!field.is_object()) r.fail(at, "expected a view object");
                for (const auto& [vkey, unused] : field.items())
                    if (vkey != "size" && vkey != "fit" && vkey != "at")
                        r.fail(at + "/" + vkey, "unknown key for a view (size, fit, at)");
                r.pair(field, "size", sprite.view.size, at);
                r.pair(field, "fit", sprite.view.fit, at);
                r.pair(field, "at", sprite.view.at, at);
                if (!(sprite.view.size[0] > 0 && sprite.view.size[1] > 0))
                    r.fail(at + "/size", "expected a size above 0");
            } else {
                r.fail(at, "unknown key for a sprite (shapes, view, picture)");
            }
        }
        art.sprites.emplace(name, std::move(sprite));
    }
    return art;
}

}  // namespace trackbed::engine::scene_io
