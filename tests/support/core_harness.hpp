// Recording components for the engine core's tests: every lifecycle hook and operation appends
// "label:what" (with the game time and frame it happened at) to one shared list, so a test can assert
// the order a player's scene would see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/field_codec.hpp"

namespace trackbed::testing {

struct Event {
    std::string text;  // "label:hook"
    double time = 0;   // game seconds when it happened
    std::int64_t frame = 0;
};

// The shared record; cleared by register_core_test_types().
std::vector<Event>& events();
// The texts only, in order; with a prefix, only those that start with it ("A:").
std::vector<std::string> event_texts(const std::string& prefix = {});
std::size_t count_events(const std::string& text);
void clear_events();

// Records every hook. Optional per-hook callbacks let a test act at a precise point of the frame.
class Recorder : public engine::Component {
  public:
    // Scene-file fields.
    std::string label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> peer;
    std::vector<engine::Ref<engine::GameObject>> targets;
    engine::reflect::TemplateRef tmpl;
    float speed = 0;
    int count = 0;
    bool flag = false;
    engine::Color tint;
    engine::Vec3 offset{0, 0, 0};

    // Test hooks (not copied by instantiate).
    std::function<void(Recorder&)> when_awake, when_start, when_update, when_fixed, when_late, when_destroy;
    // Whether each hook is recorded (fixed/late/update are noisy; tests switch them on).
    bool record_updates = true;
    float last_value = 0;
    // Runs in every Recorder's awake, for objects built from scene files (cleared on registration).
    static std::function<void(Recorder&)> every_awake;

    void awake() override;
    void on_enable() override;
    void start() override;
    void fixed_update() override;
    void update() override;
    void late_update() override;
    void on_disable() override;
    void on_destroy() override;

    // Operations reached by name (timed calls, tweens).
    void Ping();
    void Pong();
    void SetValue(float v);
    void Done();

    void note(const std::string& what);
    std::string name_for_events() const;
};

// A recorder whose storage is one fixed slot, so that a new one lives at the address of a destroyed one
// (as the allocator often arranges in a long session). Register it before use:
// Registry::instance().add<SlotRecorder, Recorder>("SlotRecorder").
class SlotRecorder : public Recorder {
  public:
    static void* operator new(std::size_t size) {
        if (size > sizeof(slot_)) throw std::bad_alloc();
        return slot_;
    }
    static void operator delete(void*) noexcept {}

  private:
    alignas(std::max_align_t) static inline unsigned char slot_[sizeof(Recorder) + 64];
};

// Registers Recorder as "Recorder" (idempotent) and clears the record.
void register_core_test_types();

}  // namespace trackbed::testing
