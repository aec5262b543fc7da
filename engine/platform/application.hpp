// Services of the running application: opening an address in the desktop's browser or store program,
// quitting, network reachability, the application identifier, quality levels, frame-rate and screen-sleep
// settings. Built from a definition (usually ApplicationDef::from_settings).
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/reachability.hpp"

namespace trackbed::engine::platform {

class Settings;

struct ApplicationDef {
    // Reverse-domain identifier of the game ("com.example.game").
    std::string application_identifier = "com.example.trackbed";
    // Lower-case schemes open_url accepts; anything else is refused.
    std::vector<std::string> allowed_url_schemes = {"https", "market"};
    // Program run with the address as its one argument; looked up on PATH unless it holds a "/".
    std::string opener_command = "xdg-open";
    // Quality level names, lowest first, and the level a run starts with.
    std::vector<std::string> quality_levels = {"VeryLow", "Low", "Medium", "High", "VeryHigh", "Ultra"};
    int default_quality_level = 3;
    // Replaces what the operating system reports about the network, when set.
    std::optional<Reachability> reachability_override;
    // Without an override: true reads the network interfaces (the window as a player runs it); false
    // counts the machine as online on its local network, so that headless runs and replays come out the
    // same on every machine.
    bool read_system_network = false;

    static ApplicationDef from_settings(const Settings& settings);
};

class Application {
  public:
    static constexpr int kPlatformFrameRate = -1;  // target_frame_rate: let the platform decide
    static constexpr int kNeverSleep = -1;         // sleep_timeout: the screen never sleeps
    static constexpr int kSystemSleep = -2;        // sleep_timeout: the desktop's own setting (the default)

    explicit Application(ApplicationDef def = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Starts the opener with the address as its single argument (no shell sees it) and returns at once
    // without waiting for it. True when the opener was started, which says nothing about whether a
    // browser showed the page. Refuses, with an error in the log naming the address, an address whose
    // scheme is not allowed, one without a scheme, one holding control characters, and one whose opener
    // cannot be run.
    // `on_failure`, when given, runs later (from reap_openers, on the main thread) if the opener ends
    // in failure: the desktop's opener found nothing to show the address with.
    bool open_url(std::string_view address, std::function<void()> on_failure = {});
    // Collects openers that have finished, so none lingers as a zombie; called by open_url and safe to
    // call every frame. Returns how many are still running.
    int reap_openers();
    // Waits for every opener still running to end, then reports their outcomes as reap_openers does
    // (for a test that must know how an opener ended before it looks).
    void finish_openers();
    // Process ids of the openers started and not yet collected.
    const std::vector<pid_t>& opener_pids() const { return openers_; }

    // Asks the application to end; the frame loop stops at the end of the current frame.
    void quit();
    bool quit_requested() const { return quit_requested_; }

    // The override set here, else the settings' override, else (with read_system_network) what the
    // network interfaces say: a non-loopback interface that is up and has an address means ViaLocalArea
    // (ViaCarrier when every such interface is a mobile-broadband one); else ViaLocalArea.
    Reachability reachability() const;
    bool reachable() const { return reachability() != Reachability::NotReachable; }
    // nullopt returns to the settings' override or the operating system.
    void set_reachability_override(std::optional<Reachability> reachability);

    const std::string& identifier() const { return def_.application_identifier; }

    // The front-end reports that the player came back to the game after `seconds_away` real seconds
    // elsewhere (the window regained the focus). The game takes the latest report once.
    void note_resumed(double seconds_away) { resumed_after_ = seconds_away; }
    std::optional<double> take_resumed() { return std::exchange(resumed_after_, std::nullopt); }

    const std::vector<std::string>& quality_level_names() const { return def_.quality_levels; }
    int quality_level() const { return quality_level_; }
    // Levels outside 0..count-1 are clamped to the nearest level, with an error in the log. A level set
    // here (the player's stored or new choice) is never replaced by suggest_quality_level.
    void set_quality_level(int level);
    // The front-end's pick for the machine it found (a software renderer starts lower than the
    // settings' default): taken, clamped as set_quality_level does, only while nothing has set a level.
    // True when taken.
    bool suggest_quality_level(int level);
    bool quality_level_chosen() const { return quality_level_chosen_; }
    // Leaves the level to the front-end again (the player's "AUTO"): it stays as it is until the
    // front-end suggests another.
    void release_quality_level() { quality_level_chosen_ = false; }

    // Frames per second the loop aims for; kPlatformFrameRate (the default) leaves it to the platform.
    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int frames_per_second) { target_frame_rate_ = frames_per_second; }
    // Seconds without input before the screen may sleep, or kNeverSleep / kSystemSleep (the default).
    int sleep_timeout() const { return sleep_timeout_; }
    void set_sleep_timeout(int seconds) { sleep_timeout_ = seconds; }

  private:
    ApplicationDef def_;
    std::optional<Reachability> reachability_override_;
    std::optional<double> resumed_after_;
    std::vector<pid_t> openers_;
    std::vector<std::function<void()>> opener_failed_;  // one per opener, beside openers_
    int quality_level_ = 0;
    bool quality_level_chosen_ = false;
    int target_frame_rate_ = kPlatformFrameRate;
    int sleep_timeout_ = kSystemSleep;
    bool quit_requested_ = false;
};

// What the network interfaces of this machine say, ignoring every override.
Reachability system_reachability();

}  // namespace trackbed::engine::platform
