// Application services: the address opener (posix_spawnp, never a shell), reachability from the network
// interfaces, quality levels and display settings.
#include "engine/platform/application.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/platform/settings.hpp"

extern char** environ;

namespace trackbed::engine::platform {
namespace {

// The address as it may stand in a log line: quoted, control characters shown as \xNN so a crafted
// address cannot forge or split log lines.
std::string in_quotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
    return out;
}

bool has_control(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Mobile-broadband interfaces as Linux names them.
[[maybe_unused]] bool is_carrier_interface(std::string_view name) {  // unused in a page
    for (std::string_view prefix : {"wwan", "ppp", "rmnet", "ccmni"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// Link-local addresses are given to an interface with no network behind it, so they prove nothing.
[[maybe_unused]] bool is_routable(const sockaddr* addr) {
    if (addr->sa_family == AF_INET) {
        const auto a = ntohl(reinterpret_cast<const sockaddr_in*>(addr)->sin_addr.s_addr);
        return (a >> 16) != 0xa9fe && (a >> 24) != 127;  // 169.254/16, 127/8
    }
    if (addr->sa_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&a) && !IN6_IS_ADDR_LOOPBACK(&a);
    }
    return false;
}

}  // namespace

ApplicationDef ApplicationDef::from_settings(const Settings& settings) {
    ApplicationDef def;
    def.application_identifier = settings.application_identifier();
    def.allowed_url_schemes = settings.allowed_url_schemes();
    def.opener_command = settings.opener_command();
    def.quality_levels = settings.quality_levels();
    def.default_quality_level = settings.default_quality_level();
    def.reachability_override = settings.reachability_override();
    def.read_system_network = settings.reachability_from_system();
    return def;
}

Application::Application(ApplicationDef def) : def_(std::move(def)) {
    assert(!def_.quality_levels.empty() && "ApplicationDef needs at least one quality level name");
    if (def_.quality_levels.empty()) def_.quality_levels.push_back("Default");
    quality_level_ =
        std::clamp(def_.default_quality_level, 0, static_cast<int>(def_.quality_levels.size()) - 1);
}

Application::~Application() {
    // The game that asked is going away with the application: nobody is left to tell of a failure.
    for (auto& f : opener_failed_) f = nullptr;
    reap_openers();
}

bool Application::open_url(std::string_view address, std::function<void()> on_failure) {
    reap_openers();
    const std::string scheme = url_scheme(address);
    if (scheme.empty()) {
        Log::error("cannot open " + in_quotes(address) +
                   ": it has no scheme (allowed: " + joined(def_.allowed_url_schemes) + ")");
        return false;
    }
    const auto& allowed = def_.allowed_url_schemes;
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end()) {
        Log::error("cannot open " + in_quotes(address) + ": scheme \"" + scheme +
                   "\" is not allowed (allowed: " + joined(allowed) + ")");
        return false;
    }
    // A NUL would cut the argument short and a line break could smuggle a second address to some openers.
    if (has_control(address)) {
        Log::error("cannot open " + in_quotes(address) + ": it holds control characters");
        return false;
    }

#if defined(__EMSCRIPTEN__)
    // In a page the browser opens it, in a new tab that cannot reach back into the game's page.
    const std::string argument(address);
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, argument.c_str());
    Log::info("opening " + in_quotes(address) + " in the browser");
    return true;
}
#else
    const std::string program = def_.opener_command;
    const std::string argument(address);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};

    // The opener gets no stdin and none of the game's other open files (the preference store must not
    // stay open in a browser that outlives the game), default signal handling and an empty signal mask.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t no_signals, all_signals;
    sigemptyset(&no_signals);
    sigfillset(&all_signals);
    posix_spawnattr_setsigmask(&attr, &no_signals);
    posix_spawnattr_setsigdefault(&attr, &all_signals);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::error("cannot open " + in_quotes(address) + ": the opener " + in_quotes(program) +
                   " could not be run: " + std::strerror(rc));
        return false;
    }
    openers_.push_back(pid);
    opener_failed_.push_back(std::move(on_failure));
    Log::info("opening " + in_quotes(address) + " with " + in_quotes(program));
    return true;
}
#endif

int Application::reap_openers() {
    std::vector<std::function<void()>> failed;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < openers_.size(); ++i) {
        int status = 0;
        const pid_t r = waitpid(openers_[i], &status, WNOHANG);
        // ECHILD: someone else collected it already; either way it is gone, its outcome unknown.
        const bool gone = r == openers_[i] || (r < 0 && errno != EINTR);
        if (!gone) {
            openers_[kept] = openers_[i];
            opener_failed_[kept] = std::move(opener_failed_[i]);
            ++kept;
            continue;
        }
        const bool failed_run = r == openers_[i] && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (failed_run) {
            Log::info("the opener " + in_quotes(def_.opener_command) + " could not show an address (" +
                      (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "killed") + ")");
            if (opener_failed_[i]) failed.push_back(std::move(opener_failed_[i]));
        }
    }
    openers_.resize(kept);
    opener_failed_.resize(kept);
    // After the bookkeeping: a failure handler may open another address.
    for (auto& f : failed) f();
    return static_cast<int>(openers_.size());
}

void Application::finish_openers() {
    for (pid_t pid : openers_) {
        // Waits without collecting, so that reap_openers still reads the outcome.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
    }
    reap_openers();
}

void Application::quit() {
    if (!quit_requested_) Log::info("quit requested");
    quit_requested_ = true;
}

Reachability Application::reachability() const {
    if (reachability_override_) return *reachability_override_;
    if (def_.reachability_override) return *def_.reachability_override;
    return def_.read_system_network ? system_reachability() : Reachability::ViaLocalArea;
}

void Application::set_reachability_override(std::optional<Reachability> reachability) {
    reachability_override_ = reachability;
}

void Application::set_quality_level(int level) {
    const int last = static_cast<int>(def_.quality_levels.size()) - 1;
    const int applied = std::clamp(level, 0, last);
    if (applied != level)
        Log::error("quality level " + std::to_string(level) + " is outside 0.." + std::to_string(last) +
                   "; using " + std::to_string(applied) + " (" + def_.quality_levels[applied] + ")");
    quality_level_ = applied;
    quality_level_chosen_ = true;
}

bool Application::suggest_quality_level(int level) {
    if (quality_level_chosen_) return false;
    quality_level_ = std::clamp(level, 0, static_cast<int>(def_.quality_levels.size()) - 1);
    return true;
}

Reachability system_reachability() {
#if defined(__EMSCRIPTEN__)
    // A page knows only whether the browser is on line, not through what.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? Reachability::ViaLocalArea
                                                            : Reachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool lan = false, carrier = false;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_name) continue;
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        if (!is_routable(i->ifa_addr)) continue;
        (is_carrier_interface(i->ifa_name) ? carrier : lan) = true;
    }
    freeifaddrs(list);
    if (lan) return Reachability::ViaLocalArea;
    return carrier ? Reachability::ViaCarrier : Reachability::NotReachable;
#endif
}

}  // namespace trackbed::engine::platform
