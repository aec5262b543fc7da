#include "app/cli.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/prefs_command.hpp"
#include "engine/frontend/headless/headless_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene_io/content.hpp"
#include "engine/platform/settings.hpp"
#include "game/register.hpp"
#include "game/session.hpp"

namespace trackbed::app {
namespace {

constexpr const char* kUsage =
    "usage: trackbed [options]\n"
    "       trackbed prefs list | get KEY | set KEY int|float|string VALUE [--data-dir DIR]\n"
    "\n"
    "options:\n"
    "  --headless          run the game loop without a window (fixed 1/60 s frames)\n"
    "  --scene NAME        start in this scene instead of the first of the build list\n"
    "  --seconds S         headless: stop after S game seconds\n"
    "  --frames N          headless: stop after N frames\n"
    "  --data-dir DIR      where the preference store lives (default $XDG_DATA_HOME/trackbed)\n"
    "  --content DIR       read scenes, templates and settings from DIR instead of the shipped content\n"
    "  --dump-prefs        print the preference store as JSON when the run ends\n"
    "  --verbose           echo every log line to stderr, not only errors\n"
    "  --help              this text\n";

struct Options {
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string data_dir;
    std::string content_dir = TRACKBED_CONTENT_DIR;
    std::vector<std::string> prefs_args;
    bool prefs = false;
    bool dump_prefs = false;
};

int usage_error(const std::string& why) {
    std::cerr << "trackbed: " << why << "\n" << kUsage;
    return 2;
}

std::string default_data_dir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/trackbed";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/trackbed";
    return ".trackbed";
}

template <class T>
bool parse_number(const std::string& s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Returns an exit code when parsing ends the program (help, errors), nullopt to go on.
std::optional<int> parse(int argc, char** argv, Options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "prefs" && i == 0) {
            o.prefs = true;
        } else if (a == "--verbose") {
            engine::Log::set_verbose(true);
        } else if (a == "--dump-prefs") {
            o.dump_prefs = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            if (!value(v)) return usage_error("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parse_number(v, s) || !std::isfinite(s) || s < 0)
                return usage_error("--seconds needs a number of seconds >= 0, got '" + v + "'");
            o.seconds = s;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !parse_number(v, n) || n < 0)
                return usage_error("--frames needs a whole number >= 0, got '" + v + "'");
            o.frames = n;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return usage_error("--data-dir needs a folder");
            o.data_dir = v;
        } else if (a == "--content") {
            if (!value(v) || v.empty()) return usage_error("--content needs a folder");
            o.content_dir = v;
        } else if (o.prefs) {
            o.prefs_args.push_back(a);
        } else {
            return usage_error("unknown option '" + a + "'");
        }
    }
    if (o.data_dir.empty()) o.data_dir = default_data_dir();
    return std::nullopt;
}

// Builds the world for a run: services, content (validated), the first scene. Prints one line and
// returns an exit code when something in the way cannot be used.
std::optional<int> set_up(engine::World& world, const Options& o) {
    try {
        game::provide_services(world, {o.content_dir, o.data_dir, nullptr});
        auto content = game::install_content(world, o.content_dir);
        const std::string first = o.scene ? *o.scene : content->build_list().front();
        if (!content->has_scene(first)) {
            std::cerr << "trackbed: no scene '" << first << "' in " << o.content_dir << "\n";
            return 2;
        }
        world.load_scene_now(first);
    } catch (const engine::scene_io::ContentError& e) {
        std::cerr << "trackbed: " << e.what() << "\n";
        return 1;
    } catch (const engine::platform::SettingsError& e) {
        std::cerr << "trackbed: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "trackbed: " << e.what() << "\n";
        return 1;
    }
    return std::nullopt;
}

int run_headless(const Options& o) {
    engine::World world;
    if (auto code = set_up(world, o)) return *code;
    engine::frontend::headless::HeadlessOptions h;
    h.frames = o.frames;
    h.seconds = o.seconds;
    if (!o.frames && !o.seconds) h.seconds = 10.0;
    engine::frontend::headless::run(world, h);
    if (o.dump_prefs) std::cout << world.prefs().to_json() << "\n";
    return 0;
}

}  // namespace

int run(int argc, char** argv) {
    Options o;
    if (auto code = parse(argc, argv, o)) return *code;
    if (o.prefs) return run_prefs_command(o.prefs_args, o.data_dir, std::cout, std::cerr);
    return run_headless(o);
}

}  // namespace trackbed::app
