/*
 * Plays missions in the real GamePlay scene held as in-memory content. The constructor installs
 * the scene and its templates without loading one; load_mission() then stores the career choice in
 * the preferences and loads GamePlay, and start_mission() goes on to press the START button. The
 * remaining methods act on or read the loaded scene by path, and mostly turn a missing object into
 * a test failure.
 */
#include "tests/support/mission_harness.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/physics/vehicle_controller.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/ui_actions.hpp"
#include "game/freemode/ControlsCardFreeMode.hpp"
#include "game/mission/GamePlayScript.hpp"
#include "game/mission/MissionGuide.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/vehicles/ControlsCard.hpp"

namespace trackbed::testing {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The smallest scene used here: one bare object, enough for the scene name to be loadable.
constexpr const char* kStub = R"({"objects": [{"name": "Stub"}]})";

const std::vector<std::string> kBuildList = {"MainMenu", "LevelSelection", "GamePlay"};

std::map<std::string, std::string> content_templates() {
    const std::filesystem::path dir = std::filesystem::path(TRACKBED_CONTENT_DIR) / "templates";
    std::map<std::string, std::string> templates;
    // Without a templates folder the map stays empty, whereas an unreadable template makes
    // read_file throw. Templates are keyed by file name without the extension.
    if (std::filesystem::is_directory(dir))
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json")
                templates[entry.path().stem().string()] = read_file(entry.path());
    return templates;
}

std::map<std::string, std::string> scenes() {
    return {
        {"MainMenu", kStub},
        {"LevelSelection", kStub},
        {"GamePlay", read_file(std::filesystem::path(TRACKBED_CONTENT_DIR) / "scenes" / "GamePlay.json")}};
}

}  // namespace

// Works from the components found in the world, so it must run after the scene is loaded. Guide
// steps with an empty kind are skipped because they name no card to mark.
void mark_controls_cards_seen(engine::World& world) {
    for (const game::MissionGuide* guide : world.find_objects_of_type<game::MissionGuide>())
        for (const game::GuideStep& step : guide->steps)
            if (!step.kind.empty()) game::ControlsCard::MarkSeen(world, step.kind);
    for (const game::ControlsCardFreeMode* card : world.find_objects_of_type<game::ControlsCardFreeMode>())
        game::ControlsCard::MarkSeen(world, card->kind);
}

MissionSim::MissionSim() {
    // The last argument keeps the first scene from loading, so a test can set preferences before
    // GamePlay wakes.
    use_fixture(kBuildList, scenes(), content_templates(), false);
}

void MissionSim::validate_gameplay() const {
    // Builds separate content from the files, so the check neither uses nor changes what the world
    // has installed.
    engine::scene_io::Content::from_strings(kBuildList, scenes(), content_templates())->validate();
}

void MissionSim::load_mission(int mode, int level) {
    prefs().set_int(game::ProgressKeys::TrainCurrentMode, mode);
    // The level key depends on the mode: load_mission(1, 4) writes 4 to C_Level, while
    // load_mission(2, 4) writes it to TrainCurrentLevel. The other key keeps its value. Both
    // writes come before the load so that the waking scene can find them.
    prefs().set_int(mode == 1 ? game::ProgressKeys::C_Level : game::ProgressKeys::TrainCurrentLevel, level);
    load_scene("GamePlay");
    // A player who has met every vehicle: the controls cards would pause the mission these tests play.
    if (controls_cards_seen) mark_controls_cards_seen(world());
}

void MissionSim::start_mission(int mode, int level) {
    load_mission(mode, level);
    // The scene's start() runs in this frame, so the click comes after it.
    frames(1);
    click(gameplay::kStart);
}

void MissionSim::click(const std::string& path) {
    if (auto error = engine::ui::click(world(), path))
        ADD_FAILURE() << "cannot click " << path << ": " << *error;
}

std::string MissionSim::text(const std::string& path) {
    std::string error;
    auto t = engine::ui::text_of(world(), path, &error);
    if (!t) ADD_FAILURE() << "no text at " << path << ": " << error;
    return t.value_or("");
}

float MissionSim::fill(const std::string& path) {
    std::string error;
    auto f = engine::ui::fill_of(world(), path, &error);
    if (!f) ADD_FAILURE() << "no image at " << path << ": " << error;
    // The -1 lies outside the 0 to 1 range of a fill amount, so a missing image cannot pass for an
    // empty bar.
    return f.value_or(-1.0f);
}

bool MissionSim::shown(const std::string& path) {
    // object() fails the test on an absent path, so false means the object exists but it or a
    // parent is inactive.
    return object(path).active_in_hierarchy();
}

game::GamePlayScript& MissionSim::controller() {
    auto* gp = object(gameplay::kController).get_component<game::GamePlayScript>();
    if (!gp) throw std::runtime_error("no GamePlayScript on the controller object");
    return *gp;
}

engine::physics::VehicleController* MissionSim::driven_vehicle() {
    engine::physics::VehicleController* found = nullptr;
    // Being switched on is not enough: a vehicle under an inactive parent is passed over. If
    // several qualify, the last one found is returned.
    for (auto* v : world().find_objects_of_type<engine::physics::VehicleController>())
        if (v->is_switched_on() && v->game_object().active_in_hierarchy()) found = v;
    return found;
}

}  // namespace trackbed::testing
