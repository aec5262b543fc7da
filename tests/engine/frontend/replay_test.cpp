// Replay scripts: what parses and what does not (with the line that is wrong), and when each action
// reaches the game, counted in frames, so that a recorded session plays back on the frames it was
// recorded at.
#include "engine/frontend/replay/replay.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/input.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/ui_harness.hpp"

namespace trackbed::engine::frontend::replay {
namespace {

// A script that fails to parse is recorded as a non-fatal failure and comes back as an empty list,
// so the calling test carries on. Code that indexes the result must check its size first.
std::vector<Action> parsed(const std::string& text) {
    auto r = parse_replay(text, "s.replay");
    if (auto* e = std::get_if<ReplayError>(&r)) ADD_FAILURE() << e->message;
    return std::get_if<std::vector<Action>>(&r) ? std::get<std::vector<Action>>(r) : std::vector<Action>{};
}

TEST(ReplayParse, LinesReadBackAsTheyAreWritten) {
    const auto actions = parsed(
        "# boot\n"
        "\n"
        "wait 0.15\n"
        "  frames 30  \n"
        "click /Canvas/Level Items/Play\n"
        "slider /Canvas/Panel/Boom Lift -0.25\n"
        "key down W\n"
        "key up LeftArrow\r\n"
        "scroll /Canvas/Map View -150.5 0\n"
        "ad close\n"
        "ad visit\n");
    // Comparing the formatted text covers the whole parse at once: the comment and the blank line
    // yield no action, the spaces around "frames 30" are dropped, and so is the carriage return
    // after "LeftArrow".
    std::vector<std::string> lines;
    for (const auto& a : actions) lines.push_back(format_action(a));
    EXPECT_EQ(lines, (std::vector<std::string>{"wait 0.15", "frames 30", "click /Canvas/Level Items/Play",
                                               "slider /Canvas/Panel/Boom Lift -0.25", "key down W",
                                               "key up LeftArrow", "scroll /Canvas/Map View -150.5 0",
                                               "ad close", "ad visit"}));
    // This has to be an ASSERT, because the lines below index the list and a short one would be
    // read past its end.
    ASSERT_EQ(actions.size(), 9u);
    EXPECT_EQ(actions[0].line, 3) << "line numbers count comments and blank lines";
    EXPECT_EQ(actions[5].line, 8);
}

TEST(ReplayParse, ABadLineNamesTheFileTheLineAndWhy) {
    const struct {
        const char* line;
        // Matched as a substring, so an entry may give only the tail of the message, as "got
        // 'soon'" does.
        const char* reason;
    } cases[] = {
        {"jump 3", "unknown action 'jump'"},
        {"wait", "'wait' takes the form 'wait SECONDS'"},
        {"wait -1", "wait needs a number of seconds >= 0, got '-1'"},
        {"wait soon", "got 'soon'"},
        {"wait nan", "got 'nan'"},
        {"frames 2.5", "frames needs a whole number >= 0, got '2.5'"},
        {"click", "'click' takes the form 'click PATH'"},
        {"slider /Canvas/S", "'slider' takes the form 'slider PATH VALUE'"},
        {"slider /Canvas/S high", "slider needs a number for its value, got 'high'"},
        {"slider /Canvas/S inf", "got 'inf'"},
        {"key press W", "key needs 'down' or 'up', got 'press'"},
        {"key down w", "unknown key 'w'"},
        {"key down", "'key' takes the form 'key down|up NAME'"},
        {"scroll /Canvas/Map 10", "'scroll' takes the form 'scroll PATH X Y'"},
        {"scroll /Canvas/Map left 0", "scroll needs two numbers for the offset, got 'left 0'"},
        {"ad dismiss", "ad needs 'close' or 'visit', got 'dismiss'"},
    };
    for (const auto& c : cases) {
        // The bad line comes third, after a good line and a comment, which is where the 3 in the
        // expected prefix comes from. The good lines around it must not turn the result into a
        // partial list: one bad line makes the whole parse an error.
        auto r = parse_replay(std::string("wait 1\n# note\n") + c.line + "\nwait 2\n", "s.replay");
        const auto* e = std::get_if<ReplayError>(&r);
        ASSERT_TRUE(e) << c.line;
        // rfind with position 0 can match only at the very start, so this tests a prefix; find on
        // the next line accepts the reason anywhere.
        EXPECT_EQ(e->message.rfind("s.replay:3: ", 0), 0u) << e->message;
        EXPECT_NE(e->message.find(c.reason), std::string::npos) << e->message;
    }
}

TEST(ReplayParse, SpacesOfEveryKindMakeABlankLineAndControlBytesAreShownEscaped) {
    // A line of a vertical tab and a form feed once read a word from an empty list (found by fuzzing).
    EXPECT_EQ(parsed("wait 1\n\v\f \nframes 2\n").size(), 2u);
    // The word carries an escape sequence that clears a terminal, and a bell. The expected text
    // has doubled backslashes, so the message must hold the visible characters \x1b and \x07, and
    // printing it cannot act on the terminal.
    auto r = parse_replay("wait 1\nfr\x1b[2Job\x07 1\n", "s.replay");
    ASSERT_TRUE(std::holds_alternative<ReplayError>(r));
    EXPECT_EQ(
        std::get<ReplayError>(r).message,
        "s.replay:2: unknown action 'fr\\x1b[2Job\\x07' (wait, frames, click, slider, key, scroll, ad)");
}

TEST(ReplayParse, AMissingFileIsNamed) {
    // With no text to point into, the message has the path alone in front, without a line number.
    auto r = load_replay("/nonexistent/dir/s.replay");
    ASSERT_TRUE(std::holds_alternative<ReplayError>(r));
    EXPECT_EQ(std::get<ReplayError>(r).message, "/nonexistent/dir/s.replay: cannot be read: does not exist");
}

// Both controls report to the probe on /Logic: a click arrives there as "Hit", a slider move as
// "Level" followed by the value. The tests tell from these strings what reached the game.
const char* kPanel = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Next", "components": [
      {"type": "RectTransform", "anchored_position": [0, 300], "size_delta": [200, 80]}, {"type": "Image"},
      {"type": "Button", "on_click": [{"target": "/Logic", "op": "Hit"}]}]},
    {"name": "Lever", "components": [
      {"type": "RectTransform", "anchored_position": [-600, 300], "size_delta": [300, 40]}, {"type": "Image"},
      {"type": "Slider", "min_value": -1, "max_value": 1, "on_value_changed": [{"target": "/Logic", "op": "Level"}]}]}]},
  {"name": "Logic", "components": [{"type": "UiProbe"}]}
]})";

class Playback : public ::testing::Test {
  protected:
    Playback() {
        testing::register_ui_test_types();
        sim.use_fixture({"S"}, {{"S", kPanel}});
        // A borrowed pointer to a component in the sim's world; it is good only as long as that
        // object lives.
        probe = sim.object("/Logic").get_component<testing::UiProbe>();
    }
    // Plays the script frame by frame; the frame (0-based) at which each probe call arrived.
    std::vector<std::pair<long, std::string>> play(const std::string& script, long frames) {
        ReplayPlayer player(parsed(script), "s.replay");
        std::vector<std::pair<long, std::string>> seen;
        for (long f = 0; f < frames; ++f) {
            // The player acts before the world steps, and new probe calls are collected straight
            // after it, so they carry this frame's number. A call that arrived only during the
            // step would be counted on the next frame.
            const bool go_on = player.before_frame(sim.world());
            while (seen.size() < probe->calls.size()) seen.emplace_back(f, probe->calls[seen.size()]);
            // On a stop the world is not stepped again, and finished keeps the value from the
            // frame before. Calls made earlier in the same before_frame have already been
            // collected.
            if (!go_on) {
                error = player.error();
                break;
            }
            finished = player.finished();
            sim.frames(1);
        }
        return seen;
    }
    testing::Sim sim;
    testing::UiProbe* probe = nullptr;
    std::optional<std::string> error;
    bool finished = false;
};

TEST_F(Playback, ActionsLandOnTheFramesTheirWaitsName) {
    const auto seen = play(
        "click /Canvas/Next\n"
        "wait 0.5\n"
        "click /Canvas/Next\n"
        "frames 3\n"
        "slider /Canvas/Lever 0.3\n"
        "wait 0.017\n"  // a recorded single frame, rounded to milliseconds
        "click /Canvas/Next\n",
        120);
    // At 60 frames a second 0.5 s is 30 frames, and 3 more give 33. One frame lasts 0.01667 s,
    // just under the 0.017 s asked for, so a plain "elapsed >= wait" test would need two frames
    // and land the last click on 35 instead of 34.
    EXPECT_EQ(seen, (std::vector<std::pair<long, std::string>>{
                        {0, "Hit"}, {30, "Hit"}, {33, "Level 0.3"}, {34, "Hit"}}));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(error);
}

TEST_F(Playback, AWaitEndsWhileTheGameIsFrozen) {
    // Scaled time stands still from here on. A wait measured in it would never end, and the 200
    // frames would pass without a "Hit".
    sim.world().time().time_scale = 0;
    const auto seen = play("wait 1\nclick /Canvas/Next\n", 200);
    EXPECT_EQ(seen, (std::vector<std::pair<long, std::string>>{{60, "Hit"}}))
        << "a frozen frame counts its real length";
}

TEST_F(Playback, AFailedActionStopsThePlayWithItsLine) {
    sim.object("/Canvas/Next").set_active(false);
    const auto seen = play("wait 0.1\n\nclick /Canvas/Next\nclick /Canvas/Next\n", 60);
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("s.replay:3: click /Canvas/Next: ", 0), 0u) << *error;
    EXPECT_NE(error->find("hidden"), std::string::npos) << *error;
}

TEST_F(Playback, AnAdLineNeedsAnAdOnScreenAndClosesIt) {
    ReplayPlayer none(parsed("ad close\n"), "s.replay");
    EXPECT_FALSE(none.before_frame(sim.world()));
    EXPECT_EQ(none.error(), "s.replay:1: ad close: no full-screen ad is showing");

    // The network needs an ad ready before the show call; the ASSERT on showing() keeps the second
    // half from running without an ad on screen.
    sim.ads().set_ready(services::AdFormat::Interstitial, "unit", true);
    auto& ads = sim.world().service<services::AdMediation>();
    ads.show_interstitial("unit");
    ASSERT_TRUE(ads.showing());
    ReplayPlayer player(parsed("ad close\n"), "s.replay");
    EXPECT_TRUE(player.before_frame(sim.world())) << player.error().value_or("");
    // Counting at the scripted network proves that the close went all the way through, not just
    // that the player accepted the line.
    EXPECT_EQ(sim.ads().count_calls(services::AdOperation::CloseShowing), 1u);
}

// A replayed click goes where a real pointer would: a full-screen ad, or an ad view drawn over the
// button, takes it, and the replay stops naming the ad. Once the ad is gone the same click lands.
TEST_F(Playback, AClickUnderAnAdFailsAsARealClickWould) {
    auto& ads = sim.world().service<services::AdMediation>();
    // Both cases run in the same sim, so uncover must fully undo cover: an ad left behind would
    // block the second click and spoil the next case.
    struct Case {
        const char* name;
        std::function<void()> cover, uncover;
        const char* covered_by;
    };
    const Case cases[] = {
        {"full-screen ad",
         [&] {
             sim.ads().set_ready(services::AdFormat::Interstitial, "card", true);
             ads.show_interstitial("card");
         },
         [&] { sim.ads().raise_hidden("card"); }, "the full-screen interstitial ad 'card'"},
        {"medium rectangle over the button",
         [&] {
             ads.create_medium_rectangle("mrec", services::BannerPosition::Centered);
             sim.ads().raise_loaded("mrec", services::AdFormat::MediumRectangle);
             ads.show_medium_rectangle("mrec");
         },
         [&] { ads.hide_medium_rectangle("mrec"); }, "the medium rectangle ad 'mrec'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cover();
        sim.frames(1);
        ReplayPlayer blocked(parsed("click /Canvas/Next\n"), "s.replay");
        EXPECT_FALSE(blocked.before_frame(sim.world()));
        ASSERT_TRUE(blocked.error());
        EXPECT_NE(blocked.error()->find(std::string("is covered by ") + c.covered_by), std::string::npos)
            << *blocked.error();
        EXPECT_TRUE(probe->calls.empty()) << "the button under the ad was not pressed";

        c.uncover();
        sim.frames(1);
        // A new player is needed because the blocked one has already stopped with its error.
        ReplayPlayer clear(parsed("click /Canvas/Next\n"), "s.replay");
        EXPECT_TRUE(clear.before_frame(sim.world())) << clear.error().value_or("");
        EXPECT_EQ(probe->calls.size(), 1u);
        // The probe is shared by the cases; without this the next one would find the old "Hit"
        // where it expects no calls.
        probe->calls.clear();
    }
}

TEST_F(Playback, AScrollLineNeedsAScrollView) {
    // The target exists and is a button, so the error is about its kind and not about a path that
    // was not found.
    ReplayPlayer player(parsed("scroll /Canvas/Next 10 0\n"), "s.replay");
    EXPECT_FALSE(player.before_frame(sim.world()));
    EXPECT_EQ(player.error(), "s.replay:1: scroll /Canvas/Next 10 0: '/Canvas/Next' is not a scroll view");
}

TEST_F(Playback, KeysReachTheInputOnTheNextFrame) {
    auto& input = sim.world().service<platform::Input>();
    ReplayPlayer player(parsed("key down W\nframes 2\nkey up W\n"), "s.replay");
    std::vector<bool> held;
    for (int f = 0; f < 4; ++f) {
        // The key action is applied before the step and the input read after it. The press goes in
        // at frame 0 and "frames 2" holds the release back until frame 2, so frames 0 and 1 read
        // as held, 2 and 3 as released.
        player.before_frame(sim.world());
        sim.frames(1);
        held.push_back(input.get_key(platform::Key::W));
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace trackbed::engine::frontend::replay
