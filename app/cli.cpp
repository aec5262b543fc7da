#include "app/cli.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot_jobs.hpp"
#include "app/content_location.hpp"
#include "app/prefs_command.hpp"
#include "app/version.hpp"
#include "engine/frontend/replay/replay.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "game/progress/MissionIndex.hpp"
#if TRACKBED_HAVE_WINDOW
#include "engine/frontend/window/window_frontend.hpp"
#endif
#if defined(__EMSCRIPTEN__)
#include "engine/frontend/window/browser_page.hpp"
#endif
#include "engine/core/log.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/world.hpp"
#include "engine/frontend/headless/headless_loop.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene_io/content.hpp"
#include "game/register.hpp"
#include "game/session.hpp"

namespace trackbed::app {
namespace {

constexpr const char* kUsage =
    "usage: trackbed [options]\n"
    "       trackbed prefs list | get KEY | set KEY int|float|string VALUE [--data-dir DIR]\n"
    "\n"
    "With no option the game opens its window at the start-up scene.\n"
    "\n"
    "options:\n"
    "  --headless          run the game loop without a window (fixed 1/60 s frames)\n"
    "  --scene NAME        start in this scene instead of the first of the build list\n"
    "  --seconds S         stop after S game seconds (headless: default 10, or the replay's end)\n"
    "  --frames N          stop after N frames\n"
    "  --max-frames N      headless: the guard against a run without end (default 864000, 4 game\n"
    "                      hours); a run it stops short of its end exits 1 and says so\n"
    "  --replay FILE       play the player actions in FILE (wait, frames, click, slider, key lines);\n"
    "                      the window then runs in fixed 1/60 s frames, as headless does\n"
    "  --end-with-replay   window: end one frame after the replay's last action, as headless does\n"
    "  --fixed-step        window: fixed 1/60 s frames of game time whatever the frame rate\n"
    "  --record FILE       window: write the player's actions to FILE in the --replay format\n"
    "  --autopilot LEVEL   headless: play one mission, LEVEL as MODE-LEVEL ('2-3': mode 2, level 3;\n"
    "                      '1-5' or plain '5': mode 1), or 'all' 27 missions, one line each; exits 0\n"
    "                      only when every one has a plan and completed (scratch store unless --data-dir)\n"
    "  --rounds N          with --autopilot: play it all N times in one process and print the resident\n"
    "                      memory before the first mission and after each round (a soak test)\n"
    "  --jobs N            with --autopilot all: play the missions in N processes side by side\n"
    "  --screenshot FILE   window: write the frame as a PNG after --after game seconds, then exit\n"
    "  --after S           seconds before the screenshot (default 1)\n"
    "  --size WxH          window size (default 1280x720)\n"
    "  --fullscreen        start in fullscreen (F11 toggles)\n"
    "  --has-window        exit 0 when this build has a window and a display is reachable, else 1\n"
    "  --data-dir DIR      where the preference store lives (default $XDG_DATA_HOME/trackbed)\n"
    "  --content DIR       read scenes, templates and settings from DIR instead of the shipped content\n"
    "  --dump-prefs        print the preference store as JSON when the run ends\n"
    "  --verbose           echo every log line to stderr, not only errors\n"
    "  --version           the version and the commit it was built from\n"
    "  --help              this text\n";

struct Options {
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<long> frames;
    long max_frames = engine::frontend::headless::HeadlessOptions::kDefaultMaxFrames;
    std::string data_dir;
    bool data_dir_given = false;
    std::string content_dir = shipped_content_dir().string();
    std::vector<std::string> prefs_args;
    bool prefs = false;
    bool dump_prefs = false;
    bool end_with_replay = false;
    std::string replay;
    std::string record;
    std::vector<game::MissionChoice> autopilot;  // the missions to play; empty: no autopilot run
    bool autopilot_all = false;
    int rounds = 1;
    int jobs = 1;
    std::string screenshot;
    double after = 1.0;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool has_window = false;
    bool fixed_step = false;
};

int usage_error(const std::string& why) {
    std::cerr << "trackbed: " << why << "\n" << kUsage;
    return 2;
}

// An empty variable counts as unset. XDG_DATA_HOME=/srv/data gives /srv/data/trackbed, HOME=/root
// alone gives /root/.local/share/trackbed, and with neither the store goes into the current
// directory.
std::string default_data_dir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/trackbed";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/trackbed";
    return ".trackbed";
}

// The start-up check of the content is remembered here per content digest (and per program: a
// rebuilt program may check by other rules), so that a run of unchanged content skips it.
game::ContentCheckRecord content_check_record() {
    std::string dir;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x)
        dir = std::string(x) + "/trackbed";
    else if (const char* h = std::getenv("HOME"); h && *h)
        dir = std::string(h) + "/.cache/trackbed";
    else
        return {};
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto size = std::filesystem::file_size(exe, ec);
    if (ec) return {};
    const auto written = std::filesystem::last_write_time(exe, ec);
    if (ec) return {};
    return {std::filesystem::path(dir) / "content-checked",
            exe.string() + ':' + std::to_string(size) + ':' +
                std::to_string(static_cast<long long>(written.time_since_epoch().count()))};
}

template <class T>
bool parse_number(const std::string& s, T& out) {
    const auto r = engine::number_from_chars(s.data(), s.data() + s.size(), out);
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
        } else if (a == "--version") {
            std::cout << "trackbed " << kVersion << " (commit " << kCommit << ")\n";
            return 0;
        } else if (a == "prefs" && i == 0) {
            o.prefs = true;
        } else if (a == "--verbose") {
            engine::Log::set_verbose(true);
        } else if (a == "--dump-prefs") {
            o.dump_prefs = true;
        } else if (a == "--end-with-replay") {
            o.end_with_replay = true;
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
        } else if (a == "--max-frames") {
            long n = 0;
            if (!value(v) || !parse_number(v, n) || n < 1)
                return usage_error("--max-frames needs a whole number >= 1, got '" + v + "'");
            o.max_frames = n;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return usage_error("--data-dir needs a folder");
            o.data_dir = v;
            o.data_dir_given = true;
        } else if (a == "--content") {
            if (!value(v) || v.empty()) return usage_error("--content needs a folder");
            o.content_dir = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return usage_error("--replay needs a file");
            o.replay = v;
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return usage_error("--record needs a file");
            o.record = v;
        } else if (a == "--autopilot") {
            if (!value(v)) return usage_error("--autopilot needs a mission (2-3, 1-5 or 5) or 'all'");
            if (v == "all") {
                o.autopilot = game::all_missions();
                o.autopilot_all = true;
            } else if (auto m = game::parse_mission(v)) {
                o.autopilot = {*m};
                o.autopilot_all = false;
            } else {
                std::cerr
                    << "trackbed: --autopilot plays a mission as MODE-LEVEL (mode-1 levels 1-1..1-20 or "
                       "1..20, mode-2 levels 2-1..2-7) or 'all', got '"
                    << v << "'\n";
                return 2;
            }
        } else if (a == "--rounds") {
            if (!value(v) || !parse_number(v, o.rounds) || o.rounds < 1)
                return usage_error("--rounds needs a whole number >= 1, got '" + v + "'");
        } else if (a == "--jobs") {
            int n = 0;
            if (!value(v) || !parse_number(v, n) || n < 1 || n > 256)
                return usage_error("--jobs needs a number of processes 1..256, got '" + v + "'");
            o.jobs = n;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return usage_error("--screenshot needs a .png file");
            o.screenshot = v;
        } else if (a == "--after") {
            double s = 0;
            if (!value(v) || !parse_number(v, s) || !std::isfinite(s) || s < 0)
                return usage_error("--after needs a number of seconds >= 0, got '" + v + "'");
            o.after = s;
        } else if (a == "--size") {
            int w = 0, h = 0;
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !parse_number(v.substr(0, x), w) ||
                !parse_number(v.substr(x + 1), h) || w < 320 || h < 240 || w > 7680 || h > 4320)
                return usage_error("--size needs WxH between 320x240 and 7680x4320, got '" + v + "'");
            o.width = w;
            o.height = h;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--fixed-step") {
            o.fixed_step = true;
        } else if (a == "--has-window") {
            o.has_window = true;
        } else if (o.prefs) {
            o.prefs_args.push_back(a);
        } else {
            return usage_error("unknown option '" + a + "'");
        }
    }
    if (o.data_dir.empty()) o.data_dir = default_data_dir();
    if (!o.autopilot.empty() && !o.replay.empty())
        return usage_error("--autopilot and --replay cannot be used together");
    if (o.rounds != 1 && o.autopilot.empty()) return usage_error("--rounds repeats --autopilot and needs it");
    if (!o.autopilot.empty()) o.headless = true;
    if (o.jobs > 1 && !o.autopilot_all) return usage_error("--jobs needs --autopilot all");
    if (o.jobs > 1 && (o.data_dir_given || o.dump_prefs))
        return usage_error(
            "--jobs plays in separate processes, each with its own scratch store: it cannot be "
            "combined with --data-dir or --dump-prefs");
    if (o.headless && !o.record.empty())
        return usage_error("--record needs the window (it records what a player does)");
    if (o.headless && !o.screenshot.empty()) return usage_error("--screenshot needs the window");
    return std::nullopt;
}

// Content and settings errors name their file, key and pointer; the store names its folder.
int set_up_failed(const std::exception& e) {
    std::cerr << "trackbed: " << e.what() << "\n";
    return 1;
}

// The world's services. Prints one line and returns an exit code when the settings, the objective texts
// or the store cannot be used.
std::optional<int> provide(engine::World& world, const Options& o) {
    try {
        // Only a player's window reads the machine's network: a replay or a headless run gives the same
        // outcome on every machine.
        game::provide_services(world, {o.content_dir, o.data_dir, nullptr, !o.headless && o.replay.empty()});
    } catch (const std::exception& e) {
        return set_up_failed(e);
    }
    return std::nullopt;
}

// Checks the content that `read` gives (it may rethrow what failed on another thread), installs it and
// loads the first scene. Prints one line and returns an exit code when something cannot be used.
std::optional<int> take_in_content(engine::World& world, const Options& o,
                                   const std::function<std::shared_ptr<engine::scene_io::Content>()>& read) {
    try {
        const std::shared_ptr<engine::scene_io::Content> content = read();
        game::check_content(*content, content_check_record());
        content->install(world);
        const std::string first = o.scene ? *o.scene : content->build_list().front();
        if (!content->has_scene(first)) {
            std::cerr << "trackbed: no scene '" << first << "' in " << o.content_dir << "\n";
            return 2;
        }
        world.load_scene_now(first);
    } catch (const std::exception& e) {
        return set_up_failed(e);
    }
    return std::nullopt;
}

// Builds the world for a run: services, content (validated), the first scene. Prints one line and
// returns an exit code when something in the way cannot be used.
std::optional<int> set_up(engine::World& world, const Options& o) {
    if (auto code = provide(world, o)) return code;
    return take_in_content(world, o, [&] { return engine::scene_io::Content::load(o.content_dir); });
}

// The replay of --replay, loaded before the world so that a bad script costs nothing. Exit code 2 on
// a script that cannot be read or parsed.
std::optional<int> load_script(const Options& o,
                               std::optional<engine::frontend::replay::ReplayPlayer>& player) {
    if (o.replay.empty()) return std::nullopt;
    auto loaded = engine::frontend::replay::load_replay(o.replay);
    if (auto* e = std::get_if<engine::frontend::replay::ReplayError>(&loaded)) {
        std::cerr << "trackbed: " << e->message << "\n";
        return 2;
    }
    player.emplace(std::get<std::vector<engine::frontend::replay::Action>>(std::move(loaded)), o.replay);
    return std::nullopt;
}

// A replay that stopped on an action that could not be done: exit 2 with its line.
std::optional<int> replay_failed(const std::optional<engine::frontend::replay::ReplayPlayer>& player) {
    // Asked after the loop has returned, because its end alone does not tell a replay that failed
    // from one that ran out.
    if (player && player->error()) {
        std::cerr << "trackbed: " << *player->error() << "\n";
        return 2;
    }
    return std::nullopt;
}

// Plays the replay before each frame. Without a bound the run ends one frame after the last action,
// so that action takes effect. `ended` lives as long as the run, which calls the hook.
std::function<bool(engine::World&)> replay_hook(engine::frontend::replay::ReplayPlayer& player,
                                                const Options& o, bool& ended) {
    return [&player, &o, &ended](engine::World& w) {
        if (!player.before_frame(w)) return false;
        if (!player.finished()) return true;
        if (o.frames || o.seconds) return true;
        if (ended) return false;
        ended = true;
        return true;
    };
}

// Changes the disk refused during the run get a last try; those still unsaved are named and make the exit
// status 1, so a run never looks like it kept progress it lost.
int finish(engine::World& world, const Options& o, int code) {
    const std::size_t unsaved = world.prefs().finish();
    if (o.dump_prefs) std::cout << world.prefs().to_json() << "\n";
    return unsaved && code == 0 ? 1 : code;
}

int run_headless(const Options& o) {
    std::optional<engine::frontend::replay::ReplayPlayer> player;
    if (auto code = load_script(o, player)) return *code;
    engine::World world;
    if (auto code = set_up(world, o)) return *code;
    engine::frontend::headless::HeadlessOptions h;
    h.frames = o.frames;
    h.seconds = o.seconds;
    bool ended = false;
    if (player) {
        h.before_frame = replay_hook(*player, o, ended);
    } else if (!o.frames && !o.seconds) {
        h.seconds = 10.0;
    }
    h.max_frames = o.max_frames;
    const auto ran = engine::frontend::headless::run(world, h);
    if (auto code = replay_failed(player)) return finish(world, o, *code);
    if (ran.stopped_at_guard) {
        std::ostringstream seconds;
        if (o.seconds) seconds << *o.seconds;
        const std::string short_of = o.frames    ? "the " + std::to_string(*o.frames) + " frames asked"
                                     : o.seconds ? "the " + seconds.str() + " game seconds asked"
                                                 : "the end of the replay";
        std::cerr << "trackbed: the run stopped at its guard of " << o.max_frames << " frames before "
                  << short_of << "; raise it with --max-frames\n";
        return finish(world, o, 1);
    }
    return finish(world, o, 0);
}

// The process's resident memory in KiB (Linux; 0 where it cannot be read): all of it, and the part that
// is its own data (heap, stacks), which is where a leak shows. The rest is mapped code and files, which
// the system may drop and read again at any time.
struct Resident {
    long total = 0, anonymous = 0;
};

// Looks for lines of the form "VmRSS: 51200 kB". The offsets 6 and 8 are the lengths of the labels
// with their colons; atol skips the blanks that follow and stops at the unit. A file that cannot
// be opened, or a label that is not there, leaves the zero in place.
Resident resident_memory() {
    std::ifstream status("/proc/self/status");
    Resident r;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) r.total = std::atol(line.c_str() + 6);
        if (line.rfind("RssAnon:", 0) == 0) r.anonymous = std::atol(line.c_str() + 8);
    }
    return r;
}

// A scratch data folder for the autopilot, so that it never touches the player's saves.
class ScratchDir {
  public:
    // mkdtemp replaces the X's in place, so it needs a writable string. On failure the path stays
    // empty, which run_autopilot() tests before using it.
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trackbed-autopilot-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    // The error_code form reports filesystem errors without throwing, which a destructor must not
    // do; a folder that cannot be removed is left behind.
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// What the store held after the last level, for the next one's scratch store (kept in memory: it is
// thrown away at the end, so waiting for the disk on every write bought nothing).
void carry_store(const engine::prefs::Store& from, engine::prefs::Store& to) {
    using Kind = engine::prefs::Store::Kind;
    for (const auto& e : from.entries()) {
        if (e.kind == Kind::Int)
            to.set_int(e.key, e.i);
        else if (e.kind == Kind::Float)
            to.set_float(e.key, e.f);
        else
            to.set_string(e.key, e.s);
    }
}

// The soak's memory line: resident memory now and, against `since`, the growth of the game's own data.
void print_memory(const Resident& now, const std::string& when, const Resident* since) {
    std::cout << "memory: " << now.total << " KiB resident, " << now.anonymous
              << " KiB of it the game's own data, " << when;
    if (since && since->anonymous > 0) {
        char growth[32];
        std::snprintf(growth, sizeof growth, "%+.1f%%",
                      100.0 * static_cast<double>(now.anonymous - since->anonymous) /
                          static_cast<double>(since->anonymous));
        std::cout << " (own data " << growth << " since round 1)";
    }
    std::cout << std::endl;
}

// One --autopilot run: each mission in a fresh world whose scratch store carries on from the last one's
// (in order, or side by side in processes), one line per mission, and the tally of what completed.
class AutopilotSession {
  public:
    // `weights`: what --jobs hands the missions out by, the heaviest first (play_in_processes).
    AutopilotSession(const Options& o, std::vector<float> weights) : o_(o), weights_(std::move(weights)) {
        for (const game::MissionChoice& m : o.autopilot) names_.push_back(game::mission_name(m));
    }
    // One pass over the missions; an exit code when the run must stop.
    std::optional<int> play_round() {
        if (o_.jobs > 1) {
            for (const LevelOutcome& r : play_in_processes(
                     names_, o_.jobs, [this](std::size_t i) { return play(i); }, weights_))
                if (auto code = report(r)) return *code;
        } else {
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (auto code = report(play(i))) return *code;
        }
        return std::nullopt;
    }
    int played() const { return played_; }
    // 0 when every mission played had a plan and completed.
    int exit_code() const { return completed_ == played_ ? 0 : 1; }
    // The store after the last mission, as JSON (with --dump-prefs).
    const std::string& dump() const { return dump_; }

  private:
    LevelOutcome play(std::size_t i) {
        LevelOutcome r;
        r.index = static_cast<int>(i);
        engine::World world;
        if (!o_.data_dir_given) {
            auto store = engine::prefs::Store::in_memory();
            if (carried_) carry_store(*carried_, *store);
            world.provide(std::move(store));
        }
        if (auto code = set_up(world, o_)) {
            r.setup_error = *code;
            return r;
        }
        const auto result = game::run_autopilot(world, o_.autopilot[i]);
        if (o_.dump_prefs) dump_ = world.prefs().to_json();
        if (!o_.data_dir_given) {
            carried_ = engine::prefs::Store::in_memory();
            carry_store(world.prefs(), *carried_);
        }
        if (!result) {
            r.line = "level " + names_[i] + ": no autopilot plan";
            return r;
        }
        r.played = true;
        r.completed = result->completed;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", result->game_seconds);
        r.line = "level " + names_[i] + (result->completed ? ": completed in " : ": not completed after ") +
                 seconds + " game seconds" + (result->completed ? "" : ": " + result->message);
        return r;
    }

    std::optional<int> report(const LevelOutcome& r) {
        if (r.setup_error) {
            if (!r.line.empty()) std::cerr << "trackbed: " << r.line << "\n";
            return r.setup_error;
        }
        // Every mission counts: one without a plan is as much a failure of `all` as one that failed.
        ++played_;
        if (!r.played && !o_.autopilot_all) {
            std::cerr << "trackbed: level " << names_[static_cast<std::size_t>(r.index)]
                      << " has no autopilot plan yet\n";
            return 2;
        }
        if (r.completed) ++completed_;
        std::cout << r.line << std::endl;
        return std::nullopt;
    }

    const Options& o_;
    std::vector<float> weights_;
    std::vector<std::string> names_;
    std::string dump_;
    std::unique_ptr<engine::prefs::Store> carried_;
    int played_ = 0, completed_ = 0;
};

// A soak: every mission `rounds` times in one process. The first round loads what stays for the run
// (types, shared resources), so growth after it is what a leak would show.
std::optional<int> soak(AutopilotSession& session, int rounds) {
    print_memory(resident_memory(), "before the first mission", nullptr);
    Resident first_round;
    for (int round = 1; round <= rounds; ++round) {
        if (auto code = session.play_round()) return *code;
        const Resident now = resident_memory();
        if (round == 1) first_round = now;
        print_memory(
            now,
            "after round " + std::to_string(round) + " (" + std::to_string(session.played()) + " missions)",
            &first_round);
    }
    return std::nullopt;
}

int run_autopilot(const Options& given) {
    Options o = given;
    ScratchDir scratch;
    if (!o.data_dir_given) {
        if (scratch.path().empty()) {
            std::cerr << "trackbed: no scratch folder for the autopilot's store; give --data-dir\n";
            return 1;
        }
        o.data_dir = scratch.path();
    }
    // Content read and checked once here is what every process after the fork reuses; the missions'
    // time limits order them, the longest first.
    std::vector<float> weights;
    if (o.jobs > 1) {
        try {
            const std::vector<float> limits =
                game::mission_time_limits(*game::load_checked_content(o.content_dir, content_check_record()));
            for (const game::MissionChoice& m : o.autopilot) {
                const int index = game::MissionIndex(m.mode, m.level);
                weights.push_back(index >= 0 && static_cast<std::size_t>(index) < limits.size()
                                      ? limits[static_cast<std::size_t>(index)]
                                      : 0.0f);
            }
        } catch (const std::exception&) {
            // The first set-up reports it.
        }
    }
    AutopilotSession session(o, weights);
    if (auto code = o.rounds == 1 ? session.play_round() : soak(session, o.rounds)) return *code;
    if (o.dump_prefs) std::cout << session.dump() << "\n";
    return session.exit_code();
}

#if TRACKBED_HAVE_WINDOW
// Everything one run in the window holds. In the browser the run outlives run_window (the page calls
// its frames after the call has returned), so there it lives on the heap for as long as the page.
struct WindowRun {
    explicit WindowRun(const Options& options) : o(options) {}
    const Options o;
    std::optional<engine::frontend::replay::ReplayPlayer> player;
    std::ofstream record;
    bool replay_ended = false;
    engine::World world;  // last: it goes first, before the hooks' state

    int end(int code) {
        if (auto failed = replay_failed(player)) return finish(world, o, *failed);
        return finish(world, o, code);
    }
};
#endif

int run_window(const Options& opts) {
#if TRACKBED_HAVE_WINDOW
    namespace window = engine::frontend::window;
    std::string why;
    if (!window::display_available(&why)) {
        std::cerr << "trackbed: no display (" << why << "); use --headless to play without a window\n";
        return 1;
    }
    auto run = std::make_unique<WindowRun>(opts);
    const Options& o = run->o;
    if (auto code = load_script(o, run->player)) return *code;
    if (!o.record.empty()) {
        run->record.open(o.record, std::ios::trunc);
        if (!run->record) {
            std::cerr << "trackbed: --record: cannot write '" << o.record << "'\n";
            return 2;
        }
    }
    window::WindowOptions w;
#if defined(__EMSCRIPTEN__)
    if (auto code = set_up(run->world, o)) return *code;
#else
    if (auto code = provide(run->world, o)) return *code;
    // Reading the content folder (parsing every scene's file) goes on on another thread while the window
    // and its GL context open, which took as long again; the check and the first scene wait for the
    // window. A failed read is reported as before, only once the window is up.
    std::future<std::shared_ptr<engine::scene_io::Content>> reading = std::async(
        std::launch::async, [dir = o.content_dir] { return engine::scene_io::Content::load(dir); });
    w.after_open = [&reading, &o](engine::World& world) {
        return take_in_content(world, o, [&reading] { return reading.get(); });
    };
#endif
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.screenshot_path = o.screenshot;
    w.screenshot_after = o.after;
    w.frames = o.frames;
    w.seconds = o.seconds;
    WindowRun* r = run.get();
    // A replay plays in the frames it was made for, so a recording reaches the same outcome in the
    // window as headless, whatever the window's frame rate.
    if (o.fixed_step || r->player) w.fixed_step = 1.0f / 60.0f;
    // The player plays on from where a replay stopped, unless the run is to end with it as headless.
    if (r->player && o.end_with_replay)
        w.before_frame = replay_hook(*r->player, o, r->replay_ended);
    else if (r->player)
        w.before_frame = [r](engine::World& wd) { return r->player->before_frame(wd); };
    if (r->record.is_open())
        w.record = [r](std::string_view line) { r->record << line << "\n" << std::flush; };
    w.ended = [r](int code) { r->end(code); };
#if defined(__EMSCRIPTEN__)
    run.release();  // the page's frames use it from here on
#endif
    return r->end(window::run(r->world, w));
#else
    (void)opts;
    std::cerr << "trackbed: this build has no window (SDL2, GLEW, OpenGL or ImGui was missing when it was "
                 "built); use --headless to play without one\n";
    return 1;
#endif
}

bool has_window() {
#if TRACKBED_HAVE_WINDOW
    return engine::frontend::window::display_available(nullptr);
#else
    return false;
#endif
}

int run_command(int argc, char** argv) {
    // Under a file-size limit (ulimit -f) a write past it would kill the process; ignored, the write
    // fails like one on a full disk, which the store reports and survives.
    std::signal(SIGXFSZ, SIG_IGN);
    Options o;
    if (auto code = parse(argc, argv, o)) return *code;
    if (o.prefs) return run_prefs_command(o.prefs_args, o.data_dir, std::cout, std::cerr);
    if (o.has_window) return has_window() ? 0 : 1;
    if (!o.autopilot.empty()) return run_autopilot(o);
    if (o.headless) return run_headless(o);
    return run_window(o);
}

}  // namespace

int run(int argc, char** argv) {
    const int code = run_command(argc, argv);
#if defined(__EMSCRIPTEN__)
    // A page goes on after main returns, so it hears here how a run ended that never reached the
    // window's frames (the autopilot, headless, a refused argument); the window's frames never return
    // here and tell it from their last frame.
    engine::frontend::window::page_ended(code);
#endif
    return code;
}

}  // namespace trackbed::app
