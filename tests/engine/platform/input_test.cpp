// Key state across frames, the Horizontal/Vertical axes and analog axes, and the key names replays store.
#include "engine/platform/input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace trackbed::engine::platform {
namespace {

// A row can hold several of these for one frame, and their order counts: Press then Release leaves
// the key up, while Release then Press leaves it held.
enum class Ev { Press, Release };

struct FrameCase {
    std::vector<Ev> events;  // queued for W before the frame begins
    bool held, down, up;
};

// The rows share one Input, so each continues from the state the row above left behind. Inserting
// or moving a row changes what the later rows must expect.
TEST(InputKeys, DownAndUpLastExactlyOneFrame) {
    // One key through a sequence of frames; each row is the state seen during that frame.
    const std::vector<FrameCase> frames = {
        {{Ev::Press}, true, true, false},
        {{}, true, false, false},           // held only: no second "down"
        {{Ev::Press}, true, false, false},  // keyboard repeat of a held key
        {{Ev::Release}, false, false, true},
        {{}, false, false, false},
        {{Ev::Release}, false, false, false},           // release of a key not held
        {{Ev::Press, Ev::Release}, false, true, true},  // tapped between two frames: both flags, not held
        {{}, false, false, false},
        {{Ev::Press}, true, true, false},
        {{Ev::Release, Ev::Press}, true, true, true},  // released and pressed again between frames
        {{Ev::Release, Ev::Press, Ev::Release}, false, true, true},
    };
    Input input;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The whole row is queued before begin_frame runs. Folding the events into one final state
        // would lose the tap in frame 6, where the key ends up not held yet both flags must be
        // set.
        for (Ev e : frames[i].events) e == Ev::Press ? input.press(Key::W) : input.release(Key::W);
        input.begin_frame();
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(input.get_key(Key::W), frames[i].held);
        EXPECT_EQ(input.get_key_down(Key::W), frames[i].down);
        EXPECT_EQ(input.get_key_up(Key::W), frames[i].up);
        // S gets no event in the whole sequence, so a true flag here means that state of W reached
        // another key.
        EXPECT_FALSE(input.get_key(Key::S) || input.get_key_down(Key::S) || input.get_key_up(Key::S));
    }
}

TEST(InputKeys, EventsWaitForTheNextFrame) {
    Input input;
    // Starts a frame first, so that the press below falls in the middle of it rather than before
    // the first frame.
    input.begin_frame();
    input.press(Key::Space);
    EXPECT_FALSE(input.get_key(Key::Space)) << "a press in mid-frame must not change what this frame reads";
    EXPECT_FALSE(input.get_key_down(Key::Space));
    input.begin_frame();
    EXPECT_TRUE(input.get_key_down(Key::Space));
}

// W and LeftShift are held when release_all is called, while F has only a press waiting in the
// queue. All three must end as released in the same frame, so release_all has to count queued
// presses as well as held keys.
TEST(InputKeys, ReleaseAllLetsGoOfEveryHeldKey) {
    Input input;
    input.press(Key::W);
    input.press(Key::LeftShift);
    input.begin_frame();
    input.press(Key::F);  // pressed in the same batch as the release: released too
    input.release_all();
    input.begin_frame();
    for (Key k : {Key::W, Key::LeftShift, Key::F}) {
        EXPECT_FALSE(input.get_key(k)) << key_name(k);
        EXPECT_TRUE(input.get_key_up(k)) << key_name(k);
    }
    EXPECT_FALSE(input.get_key_up(Key::S)) << "a key that was not held must not read as released";
}

struct AxisCase {
    std::vector<Key> held;
    float horizontal, vertical;
};

// Each side of an axis counts once however many of its keys are down, and opposite sides cancel: D
// with RightArrow gives 1 and not 2, LeftArrow with D gives 0.
TEST(InputAxes, KeysGiveRawAxisValues) {
    const std::vector<AxisCase> cases = {
        {{}, 0, 0},
        {{Key::D}, 1, 0},
        {{Key::RightArrow}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::LeftArrow}, -1, 0},
        {{Key::A, Key::D}, 0, 0},
        {{Key::LeftArrow, Key::D}, 0, 0},
        {{Key::D, Key::RightArrow}, 1, 0},
        {{Key::W}, 0, 1},
        {{Key::UpArrow}, 0, 1},
        {{Key::S}, 0, -1},
        {{Key::DownArrow}, 0, -1},
        {{Key::S, Key::UpArrow}, 0, 0},
        {{Key::W, Key::A}, -1, 1},
        {{Key::Q, Key::E, Key::Space}, 0, 0},
    };
    for (const auto& c : cases) {
        // A new Input for each row keeps keys held in one case from adding to the next.
        Input input;
        for (Key k : c.held) input.press(k);
        input.begin_frame();
        std::string held;
        for (Key k : c.held) held += std::string(key_name(k)) + " ";
        SCOPED_TRACE("held: " + held);
        // Raw: the full value in the very first frame, no ramp.
        EXPECT_EQ(input.get_axis("Horizontal"), c.horizontal);
        EXPECT_EQ(input.get_axis("Vertical"), c.vertical);
    }
}

// The larger absolute value wins and the two are never added: a stick at 0.5 with A held reads -1,
// not -0.5. The stick value is remembered while the key wins, so it returns without another
// set_axis.
TEST(InputAxes, AnalogValuesCombineWithKeysByLargerMagnitude) {
    Input input;
    input.set_axis("Horizontal", 0.5f);
    EXPECT_EQ(input.get_axis("Horizontal"), 0.0f) << "an analog value waits for the next frame like a key";
    input.begin_frame();
    EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), 0.5f);

    input.press(Key::A);
    input.begin_frame();
    EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), -1.0f) << "the key's full value beats a half-pushed stick";
    input.release(Key::A);
    input.begin_frame();
    EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), 0.5f) << "the stick's value stays after the key is let go";

    input.press(Key::W);
    input.set_axis("Vertical", -1.0f);
    input.begin_frame();
    EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 1.0f) << "equal magnitudes: the keys win";
}

TEST(InputAxes, AnalogValuesAreClampedAndNamed) {
    struct Case {
        float set, read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Values outside -1 to 1 are cut to the nearer end, infinity included. NaN needs its own
    // handling, since it compares false with both bounds and would pass through a plain clamp; it
    // must read as 0.
    for (const Case c : {Case{0.25f, 0.25f}, {2.0f, 1.0f}, {-3.0f, -1.0f}, {nan, 0.0f}, {-inf, -1.0f}}) {
        Input input;
        input.set_axis("Throttle", c.set);
        input.begin_frame();
        const float read = input.get_axis("Throttle");
        EXPECT_FALSE(std::isnan(read));
        EXPECT_FLOAT_EQ(read, c.read) << "set " << c.set;
        EXPECT_EQ(input.get_axis("Horizontal"), 0.0f) << "a named axis feeds only itself";
        EXPECT_EQ(input.get_axis("Brake"), 0.0f) << "an axis never set reads 0";
    }
}

TEST(InputKeyNames, EveryKeyHasOneNameThatReadsBack) {
    std::set<std::string_view> seen;
    // Casting each index to Key relies on the key values running from 0 to kKeyCount - 1 without
    // gaps.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = key_name(key);
        EXPECT_FALSE(name.empty()) << "key " << i;
        // insert reports false for a name already present. The set holds views, not copies, so the
        // text key_name returns must outlive the loop.
        EXPECT_TRUE(seen.insert(name).second) << "name used twice: " << name;
        EXPECT_EQ(key_from_name(name), key) << name;
    }
    // Names that replay files written today hold.
    const std::vector<std::pair<std::string_view, Key>> stored = {
        {"W", Key::W},
        {"F", Key::F},
        {"UpArrow", Key::UpArrow},
        {"LeftArrow", Key::LeftArrow},
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"Return", Key::Return},
        {"LeftShift", Key::LeftShift},
        {"Tab", Key::Tab},
        {"F3", Key::F3},
        {"F12", Key::F12},
        {"0", Key::Digit0},
        {"9", Key::Digit9},
    };
    for (const auto& [name, key] : stored) EXPECT_EQ(key_from_name(name), key) << name;
    // Lookup is exact: no case folding ("w"), no trimming (" W") and no match on part of a name
    // ("Up" for UpArrow). An unknown name gives nullopt, not a default key.
    for (std::string_view unknown : {"", "w", "Up", "space", "F13", "Count", " W"})
        EXPECT_EQ(key_from_name(unknown), std::nullopt) << "\"" << unknown << "\"";
}

}  // namespace
}  // namespace trackbed::engine::platform
