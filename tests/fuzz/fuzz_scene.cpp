// Fuzz target: a scene file and a template file, read and built through the game's component schemas.
// The input is the scene's text, optionally followed by a line "----" and the text of template "t". A
// ContentError is the expected answer to bad input; anything else escaping (another exception, a crash,
// a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/scene_io/content.hpp"
#include "game/register.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        trackbed::engine::Log::set_echo(false);
        trackbed::game::register_game_types();
        return true;
    }();
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto cut = input.find("\n----\n");
    const std::string scene(input.substr(0, cut));
    std::map<std::string, std::string> templates;
    if (cut != std::string_view::npos) templates["t"] = std::string(input.substr(cut + 6));
    try {
        trackbed::engine::scene_io::Content::from_strings({"S"}, {{"S", scene}}, templates)->validate();
    } catch (const trackbed::engine::scene_io::ContentError&) {
    }
    trackbed::engine::Log::clear();
    return 0;
}
