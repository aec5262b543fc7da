// The simulation harness: a fresh World per test with its own temporary data directory and preference
// store, every game service (a scripted ad network instead of the offline one), the game's types
// registered, process-wide state reset and the log captured. Load a scene from
// content/ or from inline fixture text, advance frames or game seconds, and read what a player would see.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene_io/content.hpp"
#include "engine/services/scripted_ad_network.hpp"

namespace trackbed::testing {

// A temporary directory removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Asks a Sim for the game's own offline ad network (as the program runs it) instead of the scripted one.
struct WithOfflineAds {};

class Sim {
  public:
    Sim();
    explicit Sim(WithOfflineAds);
    ~Sim();

    engine::World& world() { return *world_; }
    engine::prefs::Store& prefs() { return world_->prefs(); }
    // The ad network of every test run: loads and events happen when the test says so.
    engine::services::ScriptedAdNetwork& ads();
    // The ad network the world uses, whichever it is.
    engine::services::AdMediation& network();
    const std::filesystem::path& data_dir() const { return data_.path(); }

    // The real content folder (validated) and, optionally, a scene from its build list.
    void use_content(const std::filesystem::path& dir = TRACKBED_CONTENT_DIR);
    // Inline content: the first scene of the build list is loaded when `load_first` is set.
    void use_fixture(std::vector<std::string> build_list, const std::map<std::string, std::string>& scenes,
                     const std::map<std::string, std::string>& templates = {}, bool load_first = true);
    void load_scene(const std::string& name);
    // Quits and starts the game again on the same data folder: a fresh world and process state, the
    // store reopened from its file, the real content again when it was in use. Load a scene after it.
    void restart();

    void frames(int n = 1) { world_->run_frames(n, frame_seconds); }
    void seconds(double game_seconds) { world_->advance(game_seconds, frame_seconds); }
    // A key pressed for one frame and let go for one, as a player taps it.
    void tap(engine::platform::Key key);

    // The object at a scene path; fails the test when absent.
    engine::GameObject& object(const std::string& path);
    engine::GameObject* find(const std::string& path) { return world_->find(path); }
    bool logged(const std::string& line) const { return engine::Log::contains(line); }

    float frame_seconds = 1.0f / 60.0f;

  private:
    void boot();

    TempDir data_;
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<engine::scene_io::Content> content_;
    engine::services::ScriptedAdNetwork* ads_ = nullptr;
    bool offline_ads_ = false;
};

// What the content check of the game's own scene rules (game/zones/SceneCheck) says about an inline
// scene named "Site", or "" when it accepts it.
std::string SceneCheckProblem(const std::string& scene);

}  // namespace trackbed::testing
