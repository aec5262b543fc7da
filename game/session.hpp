// The game's world set-up, shared by the program and the tests: every service a running game reaches
// (preference store, settings, input, the application, ads, analytics, the legacy ad events, tweens,
// physics, interface, audio) provided to a World, and the content installed.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/world.hpp"
#include "engine/scene_io/content.hpp"
#include "engine/services/ad_mediation.hpp"

namespace trackbed::game {

struct SessionConfig {
    std::filesystem::path content_dir;
    std::filesystem::path data_dir;
    // The ad network to use; null gives the offline network from the settings.
    std::unique_ptr<engine::services::AdMediation> ads;
    // Without a reachability setting, read the machine's network interfaces (the window as a player
    // runs it); otherwise the run counts as online, whatever the machine's network.
    bool system_network = false;
};

// Registers the game's types (idempotent) and provides every service to the world. Throws
// platform::SettingsError for bad settings, reflect::ContentError for bad objective texts
// (objectives.json) and std::runtime_error when the store cannot be opened.
void provide_services(engine::World& world, SessionConfig config);

// Loads the content folder (read once per process while its files stay the same) and checks every file
// against the engine's and the game's rules; throws ContentError. A folder checked once is not checked
// again.
// Where a check that passed is remembered across runs (Content::validate_recorded); an empty file
// keeps nothing, and every run checks the folder again.
struct ContentCheckRecord {
    std::filesystem::path file;
    std::string program;
};
std::shared_ptr<engine::scene_io::Content> load_checked_content(const std::filesystem::path& dir,
                                                                const ContentCheckRecord& record = {});
// The check alone, for content read elsewhere (Content::load, which is safe on any thread; the check
// builds scenes and so runs where the game runs).
void check_content(const engine::scene_io::Content& content, const ContentCheckRecord& record = {});

// Loads the content folder, checks every file when `validate` is set (throws ContentError), and installs
// it in the world.
std::shared_ptr<engine::scene_io::Content> install_content(engine::World& world,
                                                           const std::filesystem::path& dir,
                                                           bool validate = true,
                                                           const ContentCheckRecord& record = {});

}  // namespace trackbed::game
