// The replay tests/cli/level1_complete.replay plays the career from the boot scene through mode 1,
// level 1 to its completion and on to the next level, in a world set up as `trackbed --headless` sets
// it up (the offline ad network, the real content). The file is written from a recorded autopilot run
// that drives with the keys: set TRACKBED_WRITE_REPLAY=1 and run the disabled writer below
// (--gtest_also_run_disabled_tests --gtest_filter=*WriteLevel1Replay) after a change to the mission.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/world.hpp"
#include "engine/frontend/replay/replay.hpp"
#include "engine/prefs/store.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "game/progress/ProgressKeys.hpp"
#include "game/session.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::testing {
namespace {

namespace keys = game::ProgressKeys;
namespace replay = engine::frontend::replay;

const std::filesystem::path kReplay =
    std::filesystem::path(TRACKBED_CONTENT_DIR) / ".." / "tests" / "cli" / "level1_complete.replay";
constexpr float kFrame = 1.0f / 60.0f;

// From the boot scene to the mission's objective dialog: the privacy note, Play, the rail-station mode,
// level 1 and its start, then the loading screen and the mission scene's load.
constexpr const char* kToTheObjective =
    R"(# Boot, accept the privacy note, Play, the rail-station mode (its interstitial closed), level 1, start.
wait 2
click /Canvas/PrivacyDialog/Panel/Accept
click /Canvas/Play
wait 2
click /Canvas/Modes/RailStation
wait 1
ad close
click /Canvas/Levels/Mode1Panel/MapView/Content/1
click /Canvas/Levels/StartStation
# The loading screen, then the mission waits frozen behind its objective.
wait 8
)";
constexpr const char* kNext = "/DialogCanvas/CompleteDialog/Panel/NextButton";

// A world as the command line builds it for a headless run, in a scratch data folder, on the boot scene.
class CliWorld {
  public:
    CliWorld() {
        engine::Log::set_echo(false);
        engine::Log::clear();
        engine::reset_process_state();
        game::provide_services(world, {TRACKBED_CONTENT_DIR, data_.path(), nullptr});
        content_ = game::install_content(world, TRACKBED_CONTENT_DIR, false);
        world.load_scene_now(content_->build_list().front());
    }
    ~CliWorld() { engine::reset_process_state(); }

    // Plays the script as the headless loop does (each frame: the due actions, then the frame) until it
    // has ended, and one frame more; returns the replay's error, if any.
    std::optional<std::string> play(const std::string& text, const std::string& name) {
        auto parsed = replay::parse_replay(text, name);
        if (auto* e = std::get_if<replay::ReplayError>(&parsed)) return e->message;
        replay::ReplayPlayer player(std::get<std::vector<replay::Action>>(std::move(parsed)), name);
        for (long frame = 0; frame < 200000; ++frame) {
            if (!player.before_frame(world)) return player.error().value_or("the replay stopped");
            const bool done = player.finished();
            world.step(kFrame);
            if (done) return std::nullopt;
        }
        return "the replay never ended";
    }

  private:
    TempDir data_;  // outlives the world and its store

  public:
    engine::World world;

  private:
    std::shared_ptr<engine::scene_io::Content> content_;
};

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Level1Replay, PlaysFromBootThroughTheMissionToTheNextLevel) {
    ASSERT_TRUE(std::filesystem::exists(kReplay)) << kReplay;
    CliWorld cli;
    const auto error = cli.play(read_file(kReplay), "level1_complete.replay");
    ASSERT_FALSE(error.has_value()) << *error;

    // Paid once, level 2 unlocked, and back at the level selection, which has used the way-back flag to
    // reopen mode 1's level map.
    engine::prefs::Store& prefs = cli.world.prefs();
    EXPECT_EQ(prefs.get_int(keys::Cash, -1), 500);
    EXPECT_EQ(prefs.get_int(keys::T_Levels, -1), 2);
    EXPECT_EQ(prefs.get_int(keys::C_Level, -1), 1);
    EXPECT_EQ(prefs.get_int(keys::BackFromGamePlay, -1), 0);
    ASSERT_EQ(cli.world.active_scene(), "LevelSelection");
    engine::GameObject* map = cli.world.find("/Canvas/Levels/Mode1Panel");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->active_in_hierarchy());
}

// Writes the replay: the menus above, then the autopilot's recorded inputs (the OK, the driving keys,
// the crane's sliders) as frame counts, then the Next button once the complete dialog shows.
TEST(Level1Replay, DISABLED_WriteLevel1Replay) {
    if (!std::getenv("TRACKBED_WRITE_REPLAY"))
        GTEST_SKIP() << "set TRACKBED_WRITE_REPLAY=1 to write " << kReplay;
    CliWorld cli;
    ASSERT_FALSE(cli.play(kToTheObjective, "menus").has_value());
    ASSERT_EQ(cli.world.active_scene(), "GamePlay");

    std::vector<game::AutopilotInput> inputs;
    game::AutopilotOptions options;
    options.keys = true;
    options.from_objective = true;
    options.record = [&](const game::AutopilotInput& in) { inputs.push_back(in); };
    long calls = 0;  // once before each frame the run looked at, the last one without a step
    options.on_frame = [&](engine::World&, double) { ++calls; };
    const auto result = game::run_autopilot(cli.world, 1, options);
    ASSERT_TRUE(result && result->completed) << (result ? result->message : "no plan");

    std::ostringstream out;
    out << "# Mode 1, level 1 from the boot scene to the next level, as `trackbed --headless --replay` plays "
           "it.\n"
        << "# Written by tests/game/autopilot/level1_replay_test.cpp from the autopilot's run with the keys\n"
        << "# (" << result->game_seconds << " game seconds from the objective's OK to the completion).\n"
        << kToTheObjective;
    long at = 0;
    for (const game::AutopilotInput& in : inputs) {
        if (in.frame > at) out << "frames " << in.frame - at << "\n";
        at = in.frame;
        switch (in.kind) {
            case game::AutopilotInput::Kind::Click:
                out << "click " << in.path << "\n";
                break;
            case game::AutopilotInput::Kind::Slider:
                out << "slider " << in.path << " " << in.value << "\n";
                break;
            case game::AutopilotInput::Kind::KeyDown:
                out << "key down " << in.key << "\n";
                break;
            case game::AutopilotInput::Kind::KeyUp:
                out << "key up " << in.key << "\n";
                break;
            case game::AutopilotInput::Kind::AdClose:
                out << "ad close\n";
                break;
        }
        if (in.kind == game::AutopilotInput::Kind::Click && in.frame == 0)
            out << "# Stage 1: the dump truck to the quarry's loading spot; stage 2: the crane beside it.\n";
    }
    // The run ended on the frame the mission completed; the complete dialog follows 3 seconds later.
    if (calls - 1 > at) out << "frames " << calls - 1 - at << "\n";
    out << "# Mission complete: the dialog shows 3 seconds later; Next goes back to the level selection.\n"
        << "wait 4\n"
        << "click " << kNext << "\n"
        << "wait 2\n";
    std::ofstream(kReplay) << out.str();
    std::cout << "wrote " << kReplay << " (" << inputs.size() << " inputs)\n";
}

}  // namespace
}  // namespace trackbed::testing
