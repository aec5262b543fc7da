/*
 * Builds and tears down the game world a test runs in. Both constructors end in boot(), which
 * resets process state, creates a world and hands the services the content folder, the test's data
 * directory and an ad network. restart() drops the world and boots again on the same directory, so
 * what was saved there is still present. Content goes in after booting, and scenes load from it.
 */
#include "tests/support/harness.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/process_state.hpp"
#include "game/register.hpp"
#include "game/session.hpp"
#include "game/zones/SceneCheck.hpp"

namespace trackbed::testing {

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "trackbed-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and path_ can
    // only be copied afterwards.
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = templ;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal through ec instead of throwing, which would
    // end the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Sim::Sim() {
    engine::Log::set_echo(false);
    engine::Log::clear();
    game::register_game_types();
    boot();
}

Sim::Sim(WithOfflineAds) : offline_ads_(true) {
    engine::Log::set_echo(false);
    engine::Log::clear();
    game::register_game_types();
    boot();
}

void Sim::boot() {
    engine::reset_process_state();
    world_ = std::make_unique<engine::World>();
    std::unique_ptr<engine::services::ScriptedAdNetwork> ads;
    if (!offline_ads_) ads = std::make_unique<engine::services::ScriptedAdNetwork>();
    // The raw pointer is taken before the move below empties `ads`. It stays null with the offline
    // network, which is how ads() knows to throw.
    ads_ = ads.get();
    // No network given: the session's own offline one, wired as the program wires it.
    game::provide_services(*world_, {TRACKBED_CONTENT_DIR, data_.path(), std::move(ads)});
}

engine::services::ScriptedAdNetwork& Sim::ads() {
    if (!ads_) throw std::logic_error("this Sim runs the offline ad network: use network()");
    return *ads_;
}

engine::services::AdMediation& Sim::network() {
    return world_->service<engine::services::AdMediation>();
}

void Sim::restart() {
    // Noted before content_ is reset, since afterwards nothing tells whether content was
    // installed.
    const bool had_content = content_ != nullptr;
    world_.reset();
    content_.reset();
    boot();
    if (had_content) use_content();
}

Sim::~Sim() {
    // The world goes before the process state is reset, and data_ is destroyed after this body, so
    // the directory outlives the world.
    world_.reset();
    engine::reset_process_state();
}

void Sim::use_content(const std::filesystem::path& dir) {
    content_ = game::install_content(*world_, dir, false);
}

void Sim::use_fixture(std::vector<std::string> build_list, const std::map<std::string, std::string>& scenes,
                      const std::map<std::string, std::string>& templates, bool load_first) {
    content_ = engine::scene_io::Content::from_strings(std::move(build_list), scenes, templates);
    content_->install(*world_);
    if (load_first && !content_->build_list().empty()) load_scene(content_->build_list().front());
}

void Sim::load_scene(const std::string& name) {
    world_->load_scene_now(name);
}

engine::GameObject& Sim::object(const std::string& path) {
    engine::GameObject* o = world_->find(path);
    if (!o) {
        ADD_FAILURE() << "no object at " << path;
        // A reference cannot be null, so the throw ends the test body after the failure is
        // recorded.
        throw std::runtime_error("no object at " + path);
    }
    return *o;
}

std::string SceneCheckProblem(const std::string& scene) {
    game::register_game_types();
    auto content = engine::scene_io::Content::from_strings({"Site"}, {{"Site", scene}});
    // Only a ContentError becomes text; another exception reaches the test.
    try {
        content->validate(game::zones::CheckScene);
    } catch (const engine::scene_io::ContentError& e) {
        return e.what();
    }
    return "";
}

void Sim::tap(engine::platform::Key key) {
    auto& input = world().service<engine::platform::Input>();
    input.press(key);
    // The frame between press and release lets the game see the key held; the second lets it see
    // the key let go.
    frames(1);
    input.release(key);
    frames(1);
}

}  // namespace trackbed::testing
