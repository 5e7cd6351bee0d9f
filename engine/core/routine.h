#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Resume once at least this many seconds of game (scaled) time have passed.
struct WaitForSeconds {
    float seconds;
};

/// Resume once at least this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};

/// Resume in the next frame.
struct NextFrame {};

struct RoutinePromise;

/// A timed routine: a C++20 coroutine stepped once per frame after the per-frame updates.
///
///     Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
///     StartRoutine(Blink());
///
/// A routine may also `co_await` another Routine, which starts it at once and resumes the caller
/// when it ends. Frames come from a recycling pool, so starting routines in a running scene does
/// not reach the heap once the pool has warmed up.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, Child };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }
    Handle Get() const { return handle_; }

private:
    friend struct RoutinePromise;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

/// The promise behind Routine: where the routine waits and who waits for it.
struct RoutinePromise {
    using Handle = Routine::Handle;
    using WaitKind = Routine::WaitKind;

    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;
    int64_t suspendedInFrame = 0;
    Handle child;   // owned by the Routine object held in this routine's awaiter
    Handle parent;  // the routine waiting for this one, if any
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    struct WaitAwaiter {
        RoutinePromise& promise;
        WaitKind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w) { return {*this, WaitKind::GameTime, w.seconds}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
        return {*this, WaitKind::RealTime, w.seconds};
    }
    WaitAwaiter await_transform(NextFrame) { return {*this, WaitKind::NextFrame, 0.0f}; }

    struct ChildAwaiter {
        RoutinePromise& promise;
        Routine child;
        bool await_ready() const noexcept { return !child.Valid(); }
        bool await_suspend(Handle self) noexcept;
        void await_resume();
    };
    ChildAwaiter await_transform(Routine&& child) { return {*this, std::move(child)}; }

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
};

/// Identifies a started routine for StopRoutine; 0 means "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
