// Value and scale tweens on game time: the last call gets exactly the end value, a scale tween ends
// on its target and calls its completion operation once, and tweens die with their object.
#include "engine/tween/tween.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine::tween {
namespace {

using testing::Recorder;

// Runs tweens in simulated worlds and reads their effect from the values handed out, the scale of
// objects and a shared log of events. Recorder components turn each named operation called on them
// into a log entry with its game time, such as "Bar:SetValue". Each world has its own set of
// tweens, reached through tweens(world), and the count of running ones shows that finished,
// cancelled or orphaned tweens are removed. Time moves only when a test advances its Sim, by
// seconds or by frames.
constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
  protected:
    // The component types must be registered before a test adds a Recorder to an object.
    TweenTest() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    // The label becomes the part before the colon in the event text. Recording of updates is
    // turned off so that the log holds only the calls made by tweens.
    Recorder* recorder(const std::string& label) {
        auto* r = w().create_object(label)->add_component<Recorder>();
        r->label = label;
        r->record_updates = false;
        return r;
    }
    testing::Sim sim;
};

struct ValueCase {
    const char* name;
    float from, to, seconds;
    Ease ease;
};

// The end values include 0.7 and one third, which a float cannot hold exactly, so start plus
// difference may miss them by a rounding step. The overshooting curve passes its end and comes
// back, and the zero duration leaves no time in between.
const ValueCase kValueCases[] = {
    {"default ease, values that do not add up exactly", 0.1f, 0.7f, kDefaultDuration, kDefaultEase},
    {"linear half second", 0.0f, 1.0f, 0.5f, Ease::Linear},
    {"downwards with overshoot", 1.0f, 0.3f, 0.25f, Ease::OutBack},
    {"fill bar to one third", 0.0f, 1.0f / 3.0f, 0.7f, Ease::InOutSine},
    {"zero duration", 0.2f, 0.9f, 0.0f, Ease::OutQuad},
};

TEST_F(TweenTest, ValueTweenHandsTheExactEndValueToItsLastCall) {
    for (const auto& c : kValueCases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each row, so that the running count and the clock start over.
        testing::Sim fresh;
        auto* r = fresh.world().create_object("Bar")->add_component<Recorder>();
        r->record_updates = false;
        testing::clear_events();
        std::vector<float> seen;  // through the callback form, side by side
        const double start = fresh.world().time().time;
        Tweens& t = tweens(fresh.world());
        const TweenId by_op = t.value(*r, c.from, c.to, c.seconds, "SetValue", c.ease);
        // The same tween a second time, through a callback, on the same component. Both must be
        // able to run at once without replacing each other.
        t.value(
            *r, c.from, c.to, c.seconds, [&seen](float v) { seen.push_back(v); }, c.ease);
        fresh.seconds(c.seconds + 0.5);

        // Exact float equality on purpose: a value that is merely close would leave a bar slightly
        // short of full.
        EXPECT_EQ(r->last_value, c.to) << "the last call must get exactly the end value";
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.to);
        EXPECT_FALSE(t.running(by_op));
        EXPECT_EQ(t.count(), 0u);
        std::vector<double> times;
        for (const auto& e : testing::events())
            if (e.text == "Bar:SetValue") times.push_back(e.time);
        // Equal counts let times[i] be paired with seen[i] in the loop below.
        EXPECT_EQ(times.size(), seen.size());
        ASSERT_FALSE(times.empty());
        EXPECT_GE(times.back(), start + c.seconds - 1e-6) << "not before the duration is up";
        EXPECT_LT(times.back(), start + c.seconds + kFrame + 1e-6) << "and in the frame it is up";
        if (c.ease == Ease::Linear && seen.size() > 2) {
            // Each call carries the value for the game time of its frame.
            for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
                // Share of the duration that has passed: 0.25 s into the half-second row gives
                // 0.5, and so a value of 0.5.
                const double p = (times[i] - start) / c.seconds;
                EXPECT_NEAR(seen[i], c.from + (c.to - c.from) * p, 1e-4);
            }
        }
    }
}

TEST_F(TweenTest, ScaleTweenEndsOnItsTargetAndCallsItsCompletionOnce) {
    Recorder* done = recorder("Panel");
    GameObject* o = w().create_object("Popup");
    o->transform().set_local_scale({1, 1, 1});
    const Vec3 to{2.0f, 0.1f, 3.3f};
    tweens(w()).scale(*o, to, 0.5f, Ease::Linear, done, "Done");
    sim.seconds(0.25);
    const Vec3 mid = o->transform().local_scale();
    // Halfway from 1 to 2 on a linear curve. One frame moves x by about 0.033, so the tolerance
    // allows for being one frame off.
    EXPECT_NEAR(mid.x, 1.5f, 0.05f);
    EXPECT_EQ(testing::count_events("Panel:Done"), 0u);
    sim.seconds(0.5);
    EXPECT_EQ(o->transform().local_scale(), to) << "ends exactly on the target scale";
    ASSERT_EQ(testing::count_events("Panel:Done"), 1u);
    for (const auto& e : testing::events()) {
        if (e.text == "Panel:Done") {
            EXPECT_NEAR(e.time, 0.5, kFrame + 1e-6);
        }
    }

    // Starting from wherever the scale is when the tween begins, with the default ease.
    o->transform().set_local_scale({0, 0, 0});
    // No completion is passed this time, so the count of "Panel:Done" checked at the end must stay
    // at one.
    tweens(w()).scale(*o, {1, 1, 1}, kDefaultDuration);
    sim.frames(1);
    // Any growth from zero after a single frame shows that the tween began at the current scale
    // and did not jump to the target only at the end.
    EXPECT_GT(o->transform().local_scale().x, 0.0f);
    sim.seconds(kDefaultDuration);
    EXPECT_EQ(o->transform().local_scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(testing::count_events("Panel:Done"), 1u);
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    enum class Kind { ValueByOp, ValueByCallback, ScaleWithCompletion, ValueTargetComponentOnly };
    for (Kind kind : {Kind::ValueByOp, Kind::ValueByCallback, Kind::ScaleWithCompletion,
                      Kind::ValueTargetComponentOnly}) {
        SCOPED_TRACE(static_cast<int>(kind));
        testing::Sim fresh;
        GameObject* o = fresh.world().create_object("Bar");
        auto* r = o->add_component<Recorder>();
        r->record_updates = false;
        // The observer sits on another object and outlives the target, so a wrongly made
        // completion call would still be recorded.
        auto* observer = fresh.world().create_object("Observer")->add_component<Recorder>();
        observer->record_updates = false;
        int callbacks = 0;
        Tweens& t = tweens(fresh.world());
        switch (kind) {
            case Kind::ValueByOp:
            case Kind::ValueTargetComponentOnly:
                t.value(*r, 0, 1, 1.0f, "SetValue");
                break;
            case Kind::ValueByCallback:
                t.value(*r, 0, 1, 1.0f, [&callbacks](float) { ++callbacks; });
                break;
            case Kind::ScaleWithCompletion:
                t.scale(*o, {2, 2, 2}, 1.0f, Ease::Linear, observer, "Done");
                break;
        }
        fresh.seconds(0.3);
        if (kind == Kind::ValueTargetComponentOnly)
            fresh.world().destroy(r);
        else
            fresh.world().destroy(o);
        // Gives the destruction a frame to take effect before the log is cleared and the silence
        // is measured.
        fresh.frames(1);
        testing::clear_events();
        const int callbacks_before = callbacks;
        // 0.3 s have run of a 1 s tween, so this passes its planned end and would catch a late
        // completion as well.
        fresh.seconds(1.5);
        EXPECT_TRUE(testing::event_texts().empty()) << "no value or completion call after destruction";
        EXPECT_EQ(callbacks, callbacks_before);
        // With only the component destroyed the object lives on, so for that kind the test checks
        // for silence and leaves the count alone.
        if (kind != Kind::ValueTargetComponentOnly) {
            EXPECT_EQ(t.count(), 0u);
        }
    }
}

TEST_F(TweenTest, CancelStopsWhereItIs) {
    Recorder* a = recorder("A");
    Recorder* b = recorder("B");
    Tweens& t = tweens(w());
    const TweenId one = t.value(*a, 0, 1, 1.0f, "SetValue");
    t.value(*b, 0, 1, 1.0f, "SetValue");
    t.scale(b->game_object(), {3, 3, 3}, 1.0f);
    sim.seconds(0.2);
    t.cancel(one);
    // The first tween is stopped by its id and the other two through their object, which must
    // catch both the value and the scale tween.
    t.cancel_all(b->game_object());
    const float a_at = a->last_value, b_at = b->last_value;
    const Vec3 scale_at = b->game_object().transform().local_scale();
    sim.seconds(1.0);
    EXPECT_EQ(a->last_value, a_at);
    EXPECT_EQ(b->last_value, b_at);
    EXPECT_EQ(b->game_object().transform().local_scale(), scale_at);
    // Shows that the tween was stopped on its way; one that had already finished would also hold
    // still.
    EXPECT_LT(a_at, 1.0f);
    EXPECT_EQ(t.count(), 0u);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutExpo,
                   Ease::InOutSine, Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
        // Input outside 0 to 1 is clamped, so a frame that runs past the duration still gives the
        // end value, even on the curve that overshoots.
        EXPECT_EQ(ease(e, 1.5f), 1.0f);
        EXPECT_EQ(ease(e, -0.5f), 0.0f);
        // Exact ends alone could hide a curve that is forced to 1 at the last moment, so the
        // points just inside must be close too.
        EXPECT_NEAR(ease(e, 0.999f), 1.0f, 0.02f) << "no jump at the end";
        EXPECT_NEAR(ease(e, 0.001f), 0.0f, 0.02f) << "no jump at the start";
    }
}

}  // namespace
}  // namespace trackbed::engine::tween
