// Recording components for the engine core's tests.
#include "tests/support/core_harness.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"

namespace trackbed::testing {

// The list is created on the first call, so it can be used however early that call comes. Callers
// get the one shared list itself, not a copy.
std::vector<Event>& events() {
    static std::vector<Event> e;
    return e;
}

// An empty prefix matches every text, so the default argument returns the whole record.
std::vector<std::string> event_texts(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : events())
        if (e.text.compare(0, prefix.size(), prefix) == 0) out.push_back(e.text);
    return out;
}

// Counts whole texts only: "A:update" is not found by "A:up", unlike with the prefix search above.
std::size_t count_events(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(events().begin(), events().end(), [&](const Event& e) { return e.text == text; }));
}

void clear_events() {
    events().clear();
}

std::string Recorder::name_for_events() const {
    return label.empty() ? game_object().name() : label;
}

void Recorder::note(const std::string& what) {
    const auto& t = world().time_state();
    events().push_back({name_for_events() + ":" + what, t.time, t.frame_count});
}

// One callback shared by all Recorders, so it stays set for later objects until it is cleared.
std::function<void(Recorder&)> Recorder::every_awake;

// The note comes first, so anything a callback records or creates is listed after this awake; the
// shared callback runs before the object's own.
void Recorder::awake() {
    note("awake");
    if (every_awake) every_awake(*this);
    if (when_awake) when_awake(*this);
}
void Recorder::on_enable() {
    note("enable");
}
void Recorder::start() {
    note("start");
    if (when_start) when_start(*this);
}
// record_updates silences only the note; the callback runs either way. The same holds for update
// and late_update.
void Recorder::fixed_update() {
    if (record_updates) note("fixed");
    if (when_fixed) when_fixed(*this);
}
void Recorder::update() {
    if (record_updates) note("update");
    if (when_update) when_update(*this);
}
void Recorder::late_update() {
    if (record_updates) note("late");
    if (when_late) when_late(*this);
}
void Recorder::on_disable() {
    note("disable");
}
void Recorder::on_destroy() {
    note("destroy");
    if (when_destroy) when_destroy(*this);
}

void Recorder::Ping() {
    note("Ping");
}
void Recorder::Pong() {
    note("Pong");
}
// The value is stored but not recorded: the event says only "SetValue", so tests read last_value
// for the number.
void Recorder::SetValue(float v) {
    last_value = v;
    note("SetValue");
}
void Recorder::Done() {
    note("Done");
}

void register_core_test_types() {
    engine::reflect::Registry::instance()
        .add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .field("target", &Recorder::target)
        .field("peer", &Recorder::peer)
        .field("targets", &Recorder::targets)
        .field("tmpl", &Recorder::tmpl)
        .field("speed", &Recorder::speed)
        .field("count", &Recorder::count)
        .field("flag", &Recorder::flag)
        .field("tint", &Recorder::tint)
        .field("offset", &Recorder::offset)
        .op("Ping", &Recorder::Ping)
        .op("Pong", &Recorder::Pong)
        .op("SetValue", &Recorder::SetValue)
        .op("Done", &Recorder::Done);
    // Drops a callback left by an earlier test, whose captured variables may no longer exist.
    Recorder::every_awake = nullptr;
    clear_events();
}

}  // namespace trackbed::testing
