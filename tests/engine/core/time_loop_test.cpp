// Game time and the frame loop: fixed steps from the accumulator, the frame-time cap, the time scale
// (0 stops everything that counts game time while real time goes on) and the order of one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

using testing::event_texts;
using testing::Recorder;
using Texts = std::vector<std::string>;

// Gives each test its own Sim, so the clock and scene start afresh. The types are registered
// before a test adds its first Recorder.
class TimeLoop : public ::testing::Test {
  protected:
    TimeLoop() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    // The hook holds a reference to the caller's int, so that int must outlive the frames run with
    // this recorder.
    Recorder* counter(int& fixed_steps) {
        auto* r = w().create_object("Body")->add_component<Recorder>();
        r->record_updates = false;
        r->when_fixed = [&fixed_steps](Recorder&) { ++fixed_steps; };
        return r;
    }
    testing::Sim sim;
};

// One row of the table below. The expected game time is frames times the capped frame time times
// the scale, and the expected step count is that time divided by 0.02 s: 60 frames of 1/60 s at
// half speed give 0.5 s and 25 steps.
struct FixedCase {
    const char* name;
    float frame_seconds;
    int frames;
    float time_scale;
    int fixed_steps;
    double game_seconds;
};

TEST_F(TimeLoop, FixedStepsComeFromTheAccumulator) {
    // The rows end exactly on a step boundary, so a sum that rounds a hair low would lose a step:
    // six frames of 1/60 s must give 5, not 4. In the capped row each frame adds 1/3 s, and the
    // remainder carried over makes the steps 16, 17 and 17, which is 50.
    const FixedCase cases[] = {
        {"60 fps: 5 steps per 6 frames", 1.0f / 60, 6, 1, 5, 0.1},
        {"60 fps for 10 s: no drift", 1.0f / 60, 600, 1, 500, 10.0},
        {"30 fps", 1.0f / 30, 3, 1, 5, 0.1},
        {"half speed", 1.0f / 60, 60, 0.5f, 25, 0.5},
        {"double speed", 1.0f / 60, 30, 2, 50, 1.0},
        {"paused", 1.0f / 60, 60, 0, 0, 0.0},
        {"1 s frames are capped at 1/3 s", 1.0f, 3, 1, 50, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Sim fresh;
        int steps = 0;
        auto* r = fresh.world().create_object("Body")->add_component<Recorder>();
        r->record_updates = false;
        r->when_fixed = [&steps](Recorder&) { ++steps; };
        fresh.world().time().time_scale = c.time_scale;
        fresh.world().run_frames(c.frames, c.frame_seconds);
        EXPECT_EQ(steps, c.fixed_steps);
        EXPECT_NEAR(fresh.world().time().time, c.game_seconds, 1e-4);
        EXPECT_NEAR(fresh.world().time().fixed_time, c.fixed_steps * 0.02, 1e-4);
    }
}

TEST_F(TimeLoop, LongFrameIsCappedAtAThirdOfASecond) {
    w().step(2.0f);
    EXPECT_FLOAT_EQ(w().time().delta_time, 1.0f / 3.0f);
    EXPECT_NEAR(w().time().time, 1.0 / 3.0, 1e-6);
    EXPECT_EQ(w().time().fixed_steps_this_frame, 16) << "1/3 s holds 16 whole fixed steps";
}

TEST_F(TimeLoop, BadFrameTimesCountAsZero) {
    // Infinity counts as zero too, rather than being cut to the 1/3 s cap. NaN matters most: once
    // added to the clock it would stay there, and the later comparisons would fail, as NaN equals
    // nothing.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), -0.5f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        const double before = w().time().time;
        w().step(bad);
        EXPECT_EQ(w().time().delta_time, 0.0f);
        EXPECT_EQ(w().time().time, before);
    }
    EXPECT_EQ(w().time().frame_count, 3);
}

TEST_F(TimeLoop, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
    auto* r = w().create_object("Body")->add_component<Recorder>();
    std::vector<float> in_fixed, in_update;
    r->when_fixed = [&](Recorder& self) { in_fixed.push_back(self.world().time().delta_time); };
    r->when_update = [&](Recorder& self) { in_update.push_back(self.world().time().delta_time); };
    sim.frames(12);
    // 12 frames of 1/60 s make 0.2 s, which is 10 steps of 0.02 s. In frames that hold a step,
    // fixed update runs first, so the update values also show that delta_time is put back
    // afterwards.
    ASSERT_EQ(in_fixed.size(), 10u);
    for (float d : in_fixed) EXPECT_FLOAT_EQ(d, 0.02f);
    for (float d : in_update) EXPECT_FLOAT_EQ(d, 1.0f / 60);
}

TEST_F(TimeLoop, ZeroTimeScaleStopsEverythingThatCountsGameTime) {
    // Fixed steps, timed calls, waiting routines and tweens all freeze while real time keeps going;
    // everything carries on where it stopped once the time scale is back.
    int fixed_steps = 0;
    Recorder* r = counter(fixed_steps);
    r->label = "R";
    r->invoke("Ping", 0.5f);
    struct Waiter {
        static Routine run(Recorder& rec) {
            co_await wait_seconds(0.5);
            rec.note("woke");
        }
    };
    r->start_routine(Waiter::run(*r));
    tween::tweens(w()).value(*r, 0.0f, 1.0f, 0.5f, "SetValue", tween::Ease::Linear);

    // Stops short of the 0.5 s that the call, the routine and the tween need, so the pause catches
    // them under way. The linear tween is near 0.4 by now.
    sim.seconds(0.2);
    const int steps_before = fixed_steps;
    const float value_before = r->last_value;
    const double game_before = w().time().time, real_before = w().time().unscaled_time;
    ASSERT_GT(value_before, 0.0f);

    w().time().time_scale = 0;
    sim.frames(120);  // two real seconds
    EXPECT_EQ(fixed_steps, steps_before);
    EXPECT_EQ(w().time().time, game_before);
    EXPECT_EQ(w().time().delta_time, 0.0f);
    EXPECT_FLOAT_EQ(w().time().unscaled_delta_time, 1.0f / 60);
    EXPECT_NEAR(w().time().unscaled_time - real_before, 2.0, 1e-4);
    EXPECT_EQ(testing::count_events("R:Ping"), 0u) << "timed call ran while paused";
    EXPECT_EQ(testing::count_events("R:woke"), 0u) << "routine woke while paused";
    EXPECT_EQ(r->last_value, value_before) << "tween moved while paused";

    w().time().time_scale = 1;
    sim.seconds(0.35);
    EXPECT_EQ(testing::count_events("R:Ping"), 1u);
    EXPECT_EQ(testing::count_events("R:woke"), 1u);
    EXPECT_EQ(r->last_value, 1.0f);
    for (const auto& e : testing::events()) {
        if (e.text == "R:Ping" || e.text == "R:woke") {
            // The recorded time is game time, so the pause does not show in it. One frame of slack
            // is needed since due work waits for the first frame at or after its time.
            EXPECT_NEAR(e.time, 0.5, 1.0 / 60 + 1e-6) << e.text << ": half a second of game time";
        }
    }
}

TEST_F(TimeLoop, AdvanceRunsWholeFramesUntilTheGameTimeHasPassed) {
    w().advance(2.0);
    EXPECT_GE(w().time().time, 2.0 - 1e-6);
    EXPECT_LT(w().time().time, 2.0 + 1.0 / 60);
    EXPECT_EQ(w().time().frame_count, 120);

    w().time().time_scale = 0;
    const auto frames = w().time().frame_count;
    // With the scale at 0 game time cannot reach a target, so advance has to count unscaled time
    // here; a loop waiting on game time alone would not end.
    w().advance(1.0);
    EXPECT_EQ(w().time().frame_count - frames, 60) << "paused: a second of frames";
}

// Records the systems' hooks into the same list as the components'.
class RecordingSystem : public System {
  public:
    void begin_frame(World& w) override { note(w, "begin_frame"); }
    void fixed_step(World& w, float) override { note(w, "fixed_step"); }
    void after_update(World& w) override { note(w, "after_update"); }
    // Recorded as "render", not under the hook's own name; the expected order below uses that
    // word.
    void late(World& w) override { note(w, "render"); }
    void end_frame(World& w) override { note(w, "end_frame"); }

  private:
    static void note(World& w, const char* what) {
        testing::events().push_back({std::string("sys:") + what, w.time().time, w.time().frame_count});
    }
};

Routine note_each_frame(Recorder& r) {
    for (;;) {
        co_await wait_frames(1);
        r.note("routine");
    }
}

TEST_F(TimeLoop, OneFrameRunsItsPhasesInOrder) {
    w().provide(std::make_unique<RecordingSystem>());
    GameObject* o = w().create_object("Host");
    auto* r = o->add_component<Recorder>();
    r->label = "c";
    r->start_routine(note_each_frame(*r));
    GameObject* doomed = w().create_object("Doomed");
    auto* d = doomed->add_component<Recorder>();
    d->label = "doomed";
    d->record_updates = false;
    bool asked = false;
    r->when_update = [&](Recorder& self) {
        // A call with no delay made during update still runs in the same frame, after the updates
        // and before the routines.
        self.invoke("Ping", 0);
        // doomed is freed at the end of the first frame, so the flag keeps later updates from
        // passing a dangling pointer.
        if (!asked) self.world().destroy(doomed);
        asked = true;
    };
    testing::clear_events();
    // The second frame of 1/60 s holds one fixed step.
    sim.frames(2);
    const Texts all = event_texts();
    // The search skips the first entry, which is the first frame's own begin_frame; what it finds
    // splits the list into the two frames.
    const auto second = std::find(all.begin() + 1, all.end(), "sys:begin_frame");
    ASSERT_NE(second, all.end());
    // No fixed step in the first frame, as 1/60 s is less than 0.02 s. The destroyed object's
    // disable and destroy come after the systems' end_frame.
    EXPECT_EQ(Texts(all.begin(), second),
              (Texts{"sys:begin_frame", "c:start", "doomed:start", "c:update", "c:Ping", "c:routine",
                     "sys:after_update", "c:late", "sys:render", "sys:end_frame", "doomed:disable",
                     "doomed:destroy"}));
    EXPECT_EQ(Texts(second, all.end()),
              (Texts{"sys:begin_frame", "c:fixed", "sys:fixed_step", "c:update", "c:Ping", "c:routine",
                     "sys:after_update", "c:late", "sys:render", "sys:end_frame"}));
}

}  // namespace
}  // namespace trackbed::engine
