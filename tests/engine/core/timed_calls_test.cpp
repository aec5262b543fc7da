// Timed calls of operations by name: due order, repeats, cancelling, and calls that die with their
// object or component (while a call on a merely inactive object still runs).
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

using testing::event_texts;
using testing::Recorder;
using testing::SlotRecorder;
using Texts = std::vector<std::string>;

// The frame length these tests run at, and so the longest a due call may be late.
constexpr double kFrame = 1.0 / 60;

class TimedCalls : public ::testing::Test {
  protected:
    TimedCalls() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    Recorder* recorder(const std::string& label, GameObject* on = nullptr) {
        auto* r = (on ? on : w().create_object(label))->add_component<Recorder>();
        r->label = label;
        r->record_updates = false;
        return r;
    }
    // Game times at which `text` was recorded.
    static std::vector<double> times_of(const std::string& text) {
        std::vector<double> out;
        for (const auto& e : testing::events())
            if (e.text == text) out.push_back(e.time);
        return out;
    }
    testing::Sim sim;
};

TEST_F(TimedCalls, DueCallsRunEarliestFirstAtTheFirstFrameAtOrAfterTheirTime) {
    Recorder* a = recorder("A");
    Recorder* b = recorder("B");
    Recorder* c = recorder("C");
    // Gets awake, enable and start out of the way, so the cleared list will hold just the calls.
    // It also makes t0 one frame instead of zero, which shows that delays count from the moment of
    // the call.
    sim.frames(1);
    testing::clear_events();
    const double t0 = w().time().time;
    b->invoke("Ping", 0.5f);
    a->invoke("Ping", 0.2f);
    c->invoke("Ping", 0.2f);  // same time as A, made after it
    a->invoke("Pong", 0.0f);
    sim.seconds(1.0);
    // Sorted by due time, not by the order of the calls: B was asked first and runs last. A and C
    // share a due time and run in the order they were made.
    EXPECT_EQ(event_texts(), (Texts{"A:Pong", "A:Ping", "C:Ping", "B:Ping"}));
    for (const auto& [text, delay] : std::vector<std::pair<std::string, double>>{
             {"A:Pong", 0.0}, {"A:Ping", 0.2}, {"C:Ping", 0.2}, {"B:Ping", 0.5}}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(times_of(text).size(), 1u);
        EXPECT_GE(times_of(text)[0], t0 + delay - 1e-6);
        EXPECT_LT(times_of(text)[0], t0 + delay + kFrame + 1e-6);
    }
}

TEST_F(TimedCalls, RepeatingCallKeepsItsIntervalUntilCancelled) {
    Recorder* a = recorder("A");
    testing::clear_events();
    a->invoke_repeating("Ping", 0.1f, 0.25f);  // made at game time 0
    sim.seconds(1.0);
    const auto t = times_of("A:Ping");
    // Due at 0.1, 0.35, 0.6 and 0.85 s; the fifth would be at 1.1 s, after the run has ended.
    ASSERT_EQ(t.size(), 4u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The window hangs on the first due time plus whole intervals, not on the previous run, so
        // lateness that adds up from repeat to repeat would fall outside it.
        const double due = 0.1 + 0.25 * static_cast<double>(i);
        EXPECT_GE(t[i], due - 1e-6);
        EXPECT_LT(t[i], due + kFrame + 1e-6) << "a repeat must not drift by the frame it was late";
    }
    EXPECT_TRUE(a->is_invoking("Ping"));
    a->cancel_invoke("Ping");
    EXPECT_FALSE(a->is_invoking("Ping"));
    sim.seconds(1.0);
    EXPECT_EQ(times_of("A:Ping").size(), 4u);
}

TEST_F(TimedCalls, CancelByNameLeavesTheOtherCalls) {
    struct Case {
        const char* cancel;  // nullptr: cancel everything
        Texts left;
    };
    for (const Case& c : {Case{"Ping", {"A:Pong"}}, Case{"Pong", {"A:Ping"}}, Case{nullptr, {}}}) {
        SCOPED_TRACE(c.cancel ? c.cancel : "(all)");
        testing::Sim fresh;
        auto* a = fresh.world().create_object("A")->add_component<Recorder>();
        a->record_updates = false;
        auto* other = fresh.world().create_object("Other")->add_component<Recorder>();
        other->record_updates = false;
        fresh.frames(1);
        testing::clear_events();
        a->invoke("Ping", 0.3f);
        a->invoke("Pong", 0.3f);
        other->invoke("Ping", 0.3f);
        // Picks the overload: no name cancels the component's whole set of calls, so the null
        // pointer must not reach the named form.
        c.cancel ? a->cancel_invoke(c.cancel) : a->cancel_invoke();
        EXPECT_EQ(a->is_invoking(), !c.left.empty());
        fresh.seconds(1.0);
        // A's remaining call comes first, as it was made before Other's and both are due at the
        // same time.
        Texts expected = c.left;
        expected.push_back("Other:Ping");  // another component's call of the same name is untouched
        EXPECT_EQ(event_texts(), expected);
    }
}

TEST_F(TimedCalls, CallsDieWithTheirObjectOrComponent) {
    enum class Kill { Object, Parent, Component };
    for (Kill kill : {Kill::Object, Kill::Parent, Kill::Component}) {
        SCOPED_TRACE(static_cast<int>(kill));
        testing::Sim fresh;
        GameObject* parent = fresh.world().create_object("Parent");
        GameObject* o = fresh.world().create_object("A", parent);
        auto* a = o->add_component<Recorder>();
        a->record_updates = false;
        a->invoke("Ping", 0.5f);
        a->invoke_repeating("Pong", 0.1f, 0.1f);
        // By now the repeat has run at 0.1 and 0.2 s and its next turn is 0.3 s, while Ping waits
        // for 0.5 s. The destroy below takes effect at the end of the next frame, near 0.267 s, so
        // no Pong can slip in before it.
        fresh.seconds(0.25);
        testing::clear_events();
        if (kill == Kill::Object) fresh.world().destroy(o);
        if (kill == Kill::Parent) fresh.world().destroy(parent);
        if (kill == Kill::Component) fresh.world().destroy(a);
        fresh.seconds(1.0);
        EXPECT_EQ(event_texts(), (Texts{"A:disable", "A:destroy"}));
    }
}

TEST_F(TimedCalls, CallOnAnInactiveObjectOrDisabledComponentStillRuns) {
    Recorder* a = recorder("A");
    Recorder* b = recorder("B");
    a->invoke("Ping", 0.2f);
    b->invoke("Ping", 0.2f);
    a->game_object().set_active(false);
    b->set_enabled(false);
    sim.frames(1);
    // Drops the disable records from the switches above; the calls are due at 0.2 s and have not
    // run yet.
    testing::clear_events();
    sim.seconds(0.5);
    EXPECT_EQ(event_texts(), (Texts{"A:Ping", "B:Ping"}));
}

TEST_F(TimedCalls, UnknownOperationIsAnErrorLineNotACrash) {
    Recorder* a = recorder("A");
    a->invoke("Nope", 0.1f);
    sim.seconds(0.2);
    EXPECT_TRUE(sim.logged("call: Recorder has no operation 'Nope'"));
}

TEST_F(TimedCalls, DeadCallDoesNotCancelTheCallsOfANewComponentAtTheSameAddress) {
    // Regression: dropping a due call of a destroyed component cancelled every call made by whatever
    // component had since been allocated at the same address.
    reflect::Registry::instance().add<SlotRecorder, Recorder>("SlotRecorder");
    GameObject* first = w().create_object("First");
    auto* old_one = first->add_component<SlotRecorder>();
    old_one->label = "old";
    // Due at 0.04 s. After two frames the clock reads about 0.033 s, so the object is already
    // freed while its call still waits; the call comes due in the third frame, when the new
    // component holds the address.
    old_one->invoke("Ping", 0.04f);
    sim.frames(1);
    w().destroy(first);
    sim.frames(1);  // freed at the end of this frame; its call is not due yet

    auto* new_one = w().create_object("Second")->add_component<SlotRecorder>();
    // The test means nothing unless the address is reused, so this stops it otherwise. old_one is
    // compared as a pointer and not followed, as its object is gone.
    ASSERT_EQ(static_cast<Recorder*>(new_one), static_cast<Recorder*>(old_one))
        << "the fixture reuses the slot";
    new_one->label = "new";
    // Due near 0.083 s, after the stale call has come due at 0.05 s, so Pong would be lost if
    // dropping that call cancelled by address.
    new_one->invoke("Pong", 0.05f);
    sim.seconds(0.3);
    EXPECT_EQ(testing::count_events("old:Ping"), 0u);
    EXPECT_EQ(testing::count_events("new:Pong"), 1u);
}

}  // namespace
}  // namespace trackbed::engine
