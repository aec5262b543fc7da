// Waiting routines: game-second, frame, real-second and predicate waits, and routines stopped for good
// when their object is deactivated or destroyed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

using testing::event_texts;
using testing::Recorder;
using Texts = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;

Routine seconds_then_more(Recorder& r) {
    r.note("begin");
    co_await wait_seconds(0.5);
    r.note("half");
    co_await wait_seconds(1.0);
    r.note("end");
}

Routine frames(Recorder& r) {
    co_await wait_frames(1);
    r.note("f1");
    co_await wait_frames(3);
    r.note("f3");
    co_await wait_frames(0);
    r.note("f0");
}

Routine real_seconds(Recorder& r) {
    co_await wait_real_seconds(0.5);
    r.note("real");
}

Routine game_seconds(Recorder& r) {
    co_await wait_seconds(0.5);
    r.note("game");
}

// The predicate holds a reference to the caller's bool, so the bool has to outlive the wait.
Routine until(Recorder& r, const bool& flag) {
    co_await wait_until([&flag] { return flag; });
    r.note("until");
}

Routine slow(Recorder& r) {
    co_await wait_seconds(0.5);
    r.note("late");
}

Routine switch_self_off(Recorder& r) {
    co_await wait_seconds(0.1);
    // Deactivation does not cut the function off here: it runs on to the next co_await, and that
    // wait is the one that must not end.
    r.game_object().set_active(false);
    co_await wait_seconds(0.1);
    r.note("after-off");
}

Routine stop_self(Recorder& r) {
    co_await wait_seconds(0.1);
    r.stop_all_routines();
    co_await wait_seconds(0.1);
    r.note("after-stop");
}

Routine failing(Recorder& r) {
    co_await wait_frames(1);
    r.note("failing");
    // The throw comes after a wait, so it leaves the routine while a frame is running, not inside
    // start_routine.
    throw std::runtime_error("bucket missing");
}

class Routines : public ::testing::Test {
  protected:
    Routines() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    // Object and label share a name, so events read as R:half and the path as /R. Update events
    // are switched off, otherwise they would turn up in the exact lists compared below.
    Recorder* recorder(const std::string& label, GameObject* parent = nullptr) {
        auto* r = w().create_object(label, parent)->add_component<Recorder>();
        r->label = label;
        r->record_updates = false;
        return r;
    }
    // Gives the first event with this text, or null, so callers assert on it before reading a
    // field. The pointer leads into the recorded list; do not use it after clearing that list.
    static const testing::Event* find(const std::string& text) {
        for (const auto& e : testing::events())
            if (e.text == text) return &e;
        return nullptr;
    }
    testing::Sim sim;
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenResumeOnTheFirstFrameAfterEachDelay) {
    Recorder* r = recorder("R");
    sim.frames(1);
    testing::clear_events();
    const double t0 = w().time().time;
    // No frame runs between this call and the next check, so begin must come from start_routine
    // itself.
    r->start_routine(seconds_then_more(*r));
    EXPECT_EQ(event_texts(), (Texts{"R:begin"}));
    EXPECT_EQ(w().routine_count(), 1u);
    sim.seconds(2.0);
    EXPECT_EQ(event_texts(), (Texts{"R:begin", "R:half", "R:end"}));
    for (const auto& [text, due] :
         std::vector<std::pair<std::string, double>>{{"R:half", 0.5}, {"R:end", 1.5}}) {
        SCOPED_TRACE(text);
        const auto* e = find(text);
        ASSERT_NE(e, nullptr);
        // half is due 0.5 s after the start and end at 0.5 + 1.0 = 1.5 s. Both may be late by one
        // frame at most, so lateness in the first wait must not add to that of the second. The
        // 1e-6 absorbs rounding.
        EXPECT_GE(e->time, t0 + due - 1e-6);
        EXPECT_LT(e->time, t0 + due + kFrame + 1e-6);
    }
    EXPECT_EQ(w().routine_count(), 0u) << "a finished routine is gone";
}

TEST_F(Routines, FrameWaitsCountFrames) {
    Recorder* r = recorder("R");
    testing::clear_events();
    sim.frames(2);
    r->start_routine(frames(*r));  // between frames 2 and 3
    sim.frames(10);
    ASSERT_NE(find("R:f1"), nullptr);
    ASSERT_NE(find("R:f3"), nullptr);
    ASSERT_NE(find("R:f0"), nullptr);
    // The start falls after frame 2: one frame on is 3, three more make 6, and the wait of 0
    // counts like a wait of 1 and gives 7.
    EXPECT_EQ(find("R:f1")->frame, 3) << "wait_frames(1) is the next frame";
    EXPECT_EQ(find("R:f3")->frame, 6);
    EXPECT_EQ(find("R:f0")->frame, 7) << "wait_frames(0) still waits for the next frame";
}

TEST_F(Routines, RealSecondsPassWhileTheGameIsPaused) {
    Recorder* r = recorder("R");
    sim.frames(1);
    testing::clear_events();
    w().time().time_scale = 0;
    r->start_routine(real_seconds(*r));
    r->start_routine(game_seconds(*r));
    // 29 frames are 29/60 = 0.483 s, just short of the wait; two more make 0.517 s, just past it.
    // Both routines have the same delay, so only the clock they follow tells them apart.
    sim.frames(29);
    EXPECT_TRUE(event_texts().empty());
    sim.frames(2);
    EXPECT_EQ(event_texts(), (Texts{"R:real"}));
    sim.frames(120);
    EXPECT_EQ(event_texts(), (Texts{"R:real"})) << "a game-time wait stays put while paused";
}

TEST_F(Routines, WaitUntilResumesInThePhaseThePredicateHolds) {
    Recorder* r = recorder("R");
    bool flag = false;
    sim.frames(1);
    r->start_routine(until(*r, flag));
    testing::clear_events();
    sim.frames(5);
    EXPECT_TRUE(event_texts().empty());
    flag = true;
    sim.frames(1);
    EXPECT_EQ(event_texts(), (Texts{"R:until"}));
}

TEST_F(Routines, StopForGoodWithDeactivationOrDestruction) {
    enum class Stop {
        DeactivateObject,
        DeactivateParent,
        DestroyObject,
        DestroyParent,
        DestroyComponent,
        StopAll
    };
    const struct Case {
        const char* name;
        Stop stop;
    } cases[] = {{"deactivate object", Stop::DeactivateObject}, {"deactivate parent", Stop::DeactivateParent},
                 {"destroy object", Stop::DestroyObject},       {"destroy parent", Stop::DestroyParent},
                 {"destroy component", Stop::DestroyComponent}, {"stop_all_routines", Stop::StopAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Sim fresh;
        GameObject* parent = fresh.world().create_object("Parent");
        GameObject* o = fresh.world().create_object("R", parent);
        auto* r = o->add_component<Recorder>();
        r->record_updates = false;
        r->start_routine(slow(*r));
        // The routine is due at 0.5 s and is stopped at 0.2 s, in the middle of its wait.
        fresh.seconds(0.2);
        switch (c.stop) {
            case Stop::DeactivateObject:
                o->set_active(false);
                break;
            case Stop::DeactivateParent:
                parent->set_active(false);
                break;
            case Stop::DestroyObject:
                fresh.world().destroy(o);
                break;
            case Stop::DestroyParent:
                fresh.world().destroy(parent);
                break;
            case Stop::DestroyComponent:
                fresh.world().destroy(r);
                break;
            case Stop::StopAll:
                r->stop_all_routines();
                break;
        }
        // This lets a pending destroy finish, and at 0.3 s the routine is still not due. Only then
        // is the object switched back on, so a routine that was merely paused would get its chance
        // to resume.
        fresh.seconds(0.1);
        // Switching back on does not bring a stopped routine back.
        if (c.stop == Stop::DeactivateObject) o->set_active(true);
        if (c.stop == Stop::DeactivateParent) parent->set_active(true);
        // Runs to about 1.3 s, well past the due time, so a missing late event means the routine
        // is gone and not just waiting.
        fresh.seconds(1.0);
        EXPECT_EQ(testing::count_events("R:late"), 0u);
        EXPECT_EQ(fresh.world().routine_count(), 0u);
    }
}

TEST_F(Routines, RoutineThatStopsItselfDoesNotResume) {
    // Regression: a routine that deactivated its own object (or stopped its component's routines) while
    // running was out of the list at that moment, so the stop missed it and it carried on.
    Recorder* off = recorder("Off");
    off->start_routine(switch_self_off(*off));
    Recorder* stopper = recorder("Stopper");
    stopper->start_routine(stop_self(*stopper));
    // By 0.15 s both routines have made their stop at about 0.1 s and would next resume at about
    // 0.2 s. The assertion that follows shows that the first one got that far.
    sim.seconds(0.15);
    ASSERT_FALSE(off->game_object().active_self());
    off->game_object().set_active(true);
    sim.seconds(1.0);
    EXPECT_EQ(testing::count_events("Off:after-off"), 0u);
    EXPECT_EQ(testing::count_events("Stopper:after-stop"), 0u);
    EXPECT_EQ(w().routine_count(), 0u);
}

TEST_F(Routines, RoutineOnAnInactiveObjectDoesNotStart) {
    Recorder* r = recorder("R");
    r->game_object().set_active(false);
    testing::clear_events();
    // The routine object is made before start_routine sees it, so the empty event list also shows
    // that making it runs nothing, not even begin. The returned 0 means that no routine was
    // started.
    EXPECT_EQ(r->start_routine(seconds_then_more(*r)), 0u);
    EXPECT_TRUE(event_texts().empty());
    EXPECT_TRUE(engine::Log::contains_fragment("/R is inactive; the routine does not start"));
}

TEST_F(Routines, FailingRoutineIsLoggedAndRemoved) {
    Recorder* r = recorder("R");
    r->start_routine(failing(*r));
    // The throw happens in the first frame; the other two would expose a second resume, which the
    // count of 1 rules out. The exception must also stay inside this call, or the checks below
    // would not be reached.
    sim.frames(3);
    EXPECT_EQ(testing::count_events("R:failing"), 1u);
    EXPECT_TRUE(sim.logged("routine failed: bucket missing"));
    EXPECT_EQ(w().routine_count(), 0u);
}

}  // namespace
}  // namespace trackbed::engine
