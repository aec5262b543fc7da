// The sprite art file: good shapes read as written, every broken one is refused naming the file and
// the JSON pointer of what is wrong, and a content folder's art reaches the world it is installed in.
#include "engine/scene_io/sprite_art.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/world.hpp"
#include "engine/scene_io/content.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

using engine::scene_io::ContentError;
using engine::scene_io::read_sprite_art;
using engine::ui::SpriteShape;

// Runs sprite art written as JSON text through the reader and checks three outcomes: the sprites
// read from good text, the message thrown for broken text, and the art service that a loaded
// content folder installs in a world. This helper turns a thrown ContentError into its message, so
// a table of broken texts can be checked row by row. Exceptions of other types, such as a JSON
// syntax error, pass through it and fail the test. The folder test writes real files to a
// temporary directory and loads the directory again after each change.
std::string problem(const std::string& text) {
    try {
        read_sprite_art(nlohmann::json::parse(text), "art.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    // Reached when the reader accepted the text. An empty message starts with none of the expected
    // texts, so a broken shape that slips through fails its row.
    return "";
}

TEST(SpriteArt, ReadsShapesAsWritten) {
    // Only coin writes "box" and only level_x writes "view" and "picture", so one text covers both
    // written and left-out members.
    const auto art = read_sprite_art(nlohmann::json::parse(R"({
        "coin": {"box": "square", "shapes": [{"disc": [0, 0, 0.46], "outline": 0.05, "color": "#e63c32"}]},
        "level_x": {"shapes": [{"rect": [0, 0, 1, 1], "rounding": 0.1}],
                    "view": {"size": [1.7, 1], "fit": [0.8, 0.5], "at": [0.5, 0.42]},
                    "picture": [{"disc": [0.2, 0.8, 0.1], "segments": 20, "shade": 0.6},
                                {"line": [0, 0, 1, 1], "width": 0.03, "min_width": 1.5},
                                {"polygon": [0, 0, 1, 0, 1, 1]}]}})"),
                                     "art.json");
    const auto* s = art.find("level_x");
    // The lookup gives a null pointer for an unknown name, so the test must stop here before it
    // dereferences the result.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(art.find("level_y"), nullptr);
    ASSERT_EQ(s->shapes.size(), 1u);
    EXPECT_FLOAT_EQ(s->shapes[0].rounding, 0.1f);
    EXPECT_FLOAT_EQ(s->view.size[0], 1.7f);
    EXPECT_FLOAT_EQ(s->view.at[1], 0.42f);
    ASSERT_EQ(s->picture.size(), 3u);
    EXPECT_EQ(s->picture[0].kind, SpriteShape::Kind::Disc);
    EXPECT_EQ(s->picture[0].segments, 20);
    EXPECT_FLOAT_EQ(s->picture[0].shade, 0.6f);
    EXPECT_EQ(s->picture[1].kind, SpriteShape::Kind::Line);
    EXPECT_FLOAT_EQ(s->picture[1].min_width, 1.5f);
    // Polygon points are kept as one flat list of x and y, so three corners make six numbers.
    EXPECT_EQ(s->picture[2].points.size(), 6u);
    EXPECT_FALSE(s->square);
    const auto* coin = art.find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->square);
    ASSERT_EQ(coin->shapes.size(), 1u);
    // The coin's disc is the shape that writes its own "color", and it reads back as fixed.
    EXPECT_TRUE(coin->shapes[0].fixed);
    // "#e63c32" splits into the byte pairs e6, 3c and 32, in that order. The fourth byte is the
    // alpha, which the text leaves out.
    EXPECT_EQ(coin->shapes[0].color[0], 0xe6);
    EXPECT_EQ(coin->shapes[0].color[1], 0x3c);
    EXPECT_EQ(coin->shapes[0].color[3], 0xff) << "a colour without alpha is opaque";
    EXPECT_FLOAT_EQ(coin->shapes[0].outline, 0.05f);
}

TEST(SpriteArt, BrokenShapesNameTheFileAndPointer) {
    // Each row breaks one thing. The expected text is only the start of the message, so wording
    // after it may change freely, while the file name and pointer must match exactly. Pointers
    // follow JSON Pointer escaping: the sprite named "a/b" appears as "a~1b", because a plain
    // slash would read as two levels.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"([])", "art.json: /: expected an object of sprites"},
        {R"({"a": 3})", "art.json: /a: expected a sprite object"},
        {R"({"a": {"shape": []}})", "art.json: /a/shape: unknown key for a sprite"},
        {R"({"a": {"shapes": {}}})", "art.json: /a/shapes: expected an array of shapes"},
        {R"({"a": {"shapes": [{}]}})", "art.json: /a/shapes/0: expected a shape"},
        {R"({"a": {"shapes": [{"rect": [0, 0, 1]}]}})", "art.json: /a/shapes/0/rect: expected an array of 4"},
        {R"({"a": {"shapes": [{"rect": [0, 0, 1, "1"]}]}})",
         "art.json: /a/shapes/0/rect/3: expected a number"},
        {R"({"a": {"shapes": [{"rect": [0, 0, 1, 1], "disc": [0, 0, 1]}]}})",
         "art.json: /a/shapes/0: a shape is one of"},
        {R"({"a": {"shapes": [{"disc": [0, 0, 1], "rounding": 2}]}})",
         "art.json: /a/shapes/0/rounding: unknown key"},
        {R"({"a": {"shapes": [{"disc": [0, 0, 1], "segments": 2}]}})",
         "art.json: /a/shapes/0/segments: expected a whole"},
        {R"({"a": {"shapes": [{"disc": [0, 0, 1], "shade": -1}]}})",
         "art.json: /a/shapes/0/shade: expected a shade"},
        {R"({"a": {"picture": [{"line": [0, 0, 1, 1]}]}})",
         "art.json: /a/picture/0/width: a line needs a width"},
        {R"({"a": {"picture": [{"polygon": [0, 0, 1, 0]}]}})", "art.json: /a/picture/0/polygon: expected"},
        {R"({"a": {"picture": [{"polygon": [0, 0, 1, 0, 1]}]}})", "art.json: /a/picture/0/polygon: expected"},
        {R"({"a": {"shapes": [{"rect": [0, 0, 1, 1], "color": "red"}]}})",
         "art.json: /a/shapes/0/color: expected"},
        {R"({"a": {"view": {"size": [0, 1]}}})", "art.json: /a/view/size: expected a size above 0"},
        {R"({"a": {"view": {"zoom": 2}}})", "art.json: /a/view/zoom: unknown key"},
        {R"({"a/b": {"view": 1}})", "art.json: /a~1b/view: expected a view object"},
        {R"({"a": {"box": "circle"}})", "art.json: /a/box: expected \"square\""},
        {R"({"a": {"box": "square", "shapes": [{"stripes": [0.9]}]}})",
         "art.json: /a/shapes/0: stripes and ground"},
        {R"({"a": {"box": "square", "picture": [{"disc": [0, 0, 1]}]}})", "art.json: /a/picture: an icon"},
        {R"({"a": {"shapes": [{"stripes": [0]}]}})",
         "art.json: /a/shapes/0/stripes: expected a width above 0"},
        {R"({"a": {"shapes": [{"rect": [0, 0, 1, 1], "corners": "left"}]}})",
         "art.json: /a/shapes/0/corners: expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test: 0 on a match, npos otherwise.
        EXPECT_EQ(problem(c.text).rfind(c.expected, 0), 0u) << problem(c.text);
    }
}

TEST(SpriteArt, AFoldersArtReachesTheWorldAndItsErrorsNameTheFile) {
    // One folder serves all three loads, and each step adds to or replaces what the earlier ones
    // wrote, so the order of the blocks matters.
    TempDir dir;
    // Parent directories are made first because a stream does not create them: "scenes/Menu.json"
    // needs "scenes". The unnamed stream closes at the end of its statement, so the text is on
    // disk before the next load, and a second write to the same name replaces the old text.
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        std::ofstream(dir.path() / name) << text;
    };
    write("build.json", R"({"scenes": ["Menu"]})");
    write("scenes/Menu.json", R"({"objects": []})");
    {
        // A new world for each load makes sure the art found below came from this install.
        engine::World world;
        engine::scene_io::Content::load(dir.path())->install(world);
        const auto* art = world.find_service<engine::ui::SpriteArt>();
        ASSERT_NE(art, nullptr) << "a folder without art installs an empty one";
        EXPECT_TRUE(art->sprites.empty());
    }
    write("sprites.json", R"({"coin": {"shapes": [{"disc": [0, 0, 0.5]}]}})");
    {
        engine::World world;
        engine::scene_io::Content::load(dir.path())->install(world);
        const auto* art = world.find_service<engine::ui::SpriteArt>();
        ASSERT_NE(art, nullptr);
        EXPECT_NE(art->find("coin"), nullptr);
    }
    // A disc takes three numbers and this one has two, so the error must point at the "disc"
    // member itself.
    write("sprites.json", R"({"coin": {"shapes": [{"disc": [0, 0]}]}})");
    try {
        // Nothing is installed here: the load alone has to throw.
        engine::scene_io::Content::load(dir.path());
        ADD_FAILURE() << "a broken art file is refused";
    } catch (const ContentError& e) {
        // The message must hold the full path of the file directly followed by the pointer, not
        // just the bare file name.
        EXPECT_NE(
            std::string(e.what()).find((dir.path() / "sprites.json").string() + ": /coin/shapes/0/disc"),
            std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace trackbed::testing
