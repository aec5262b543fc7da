// Waiting routines: C++20 coroutines that a component starts to keep timed behaviour straight-line.
//
//   engine::Routine ShowLater() { co_await engine::wait_seconds(2); panel->set_active(true); }
//   start_routine(ShowLater());
//
// Waits count game time (stopped while the time scale is 0) unless they say otherwise. The World resumes
// routines after the frame's update(), and stops them when their component's object is deactivated or
// destroyed.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#if __has_include(<coroutine>)
#include <coroutine>
namespace trackbed::engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace trackbed::engine::coro
#else
// The browser build's C++ library still has them under their draft name.
#include <experimental/coroutine>
namespace trackbed::engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace trackbed::engine::coro
#endif

namespace trackbed::engine {

using RoutineId = std::uint64_t;

struct WaitCondition {
    enum class Kind { None, GameSeconds, RealSeconds, Frames, Until };
    Kind kind = Kind::None;
    double amount = 0;  // seconds, or frames
    std::function<bool()> until;
};

class Routine {
  public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(condition); }
    void await_resume() const noexcept {}
};

// Game seconds (scaled by the time scale).
inline WaitAwaiter wait_seconds(double seconds) {
    return {{WaitCondition::Kind::GameSeconds, seconds, {}}};
}
// Real seconds (not scaled: runs while the game is paused).
inline WaitAwaiter wait_real_seconds(double seconds) {
    return {{WaitCondition::Kind::RealSeconds, seconds, {}}};
}
// Resumes after n frames; 1 is the next frame.
inline WaitAwaiter wait_frames(int frames) {
    return {{WaitCondition::Kind::Frames, static_cast<double>(frames), {}}};
}
// Resumes on the first routine phase in which the predicate holds.
inline WaitAwaiter wait_until(std::function<bool()> predicate) {
    return {{WaitCondition::Kind::Until, 0, std::move(predicate)}};
}

}  // namespace trackbed::engine
