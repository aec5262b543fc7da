// Every sprite the shipped scenes and templates name is drawn by something: the content's art, one of
// the painter's own icons or backdrops, or a name the menus use for a plain rounded panel. A misspelt
// name would otherwise paint a blank panel where a picture belongs, with nothing to say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/frontend/window/icons.hpp"
#include "engine/scene_io/content.hpp"

namespace trackbed::testing {
namespace {

namespace fs = std::filesystem;
using namespace engine::frontend::window;

TEST(SpriteNames, EveryNameTheContentUsesIsDrawn) {
    const auto content = engine::scene_io::Content::load(TRACKBED_CONTENT_DIR);
    const auto& art = content->sprite_art();
    // The menus' plain panels: painted as a rounded rectangle of the image's colour.
    const std::set<std::string> panels = {"panel", "panel_top", "button", "map_grass"};
    const std::regex sprite_name("\"sprite:([^\"]+)\"");
    std::set<std::string> used;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(fs::path(TRACKBED_CONTENT_DIR) / folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), sprite_name), end; it != end; ++it) {
                const std::string name = (*it)[1];
                used.insert(name);
                EXPECT_TRUE(art.find(name) || !icon_key(name).empty() || is_backdrop(name) ||
                            panels.count(name))
                    << entry.path().filename().string() << " names sprite:" << name
                    << ", which nothing draws";
            }
        }
    EXPECT_TRUE(used.count("coin") && used.count("level_dump_truck"))
        << "the scan found the content's sprites";
}

}  // namespace
}  // namespace trackbed::testing
