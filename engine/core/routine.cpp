/*
 * Supplies the memory for coroutine frames and carries out co_await for routines. Frames are
 * recycled through a per-thread pool behind the promise's operator new and delete. A timed wait
 * only records in the promise what is awaited, for RoutineScheduler to poll later; awaiting
 * another routine runs it at once and, if it suspends, links both promises so that the scheduler
 * can get from one to the other.
 */
#include "engine/core/routine.h"

#include <array>
#include <new>

#include "engine/core/app.h"
#include "engine/core/routine_scheduler.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let AddressSanitizer see every frame's lifetime
#else
constexpr bool kPoolFrames = true;
#endif

// Free lists of coroutine frames by size class, one set per thread: an app and its routines
// live on one thread.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;

    ~FramePool() {
        for (void* head : freeLists_) {
            while (head) {
                void* next = *static_cast<void**>(head);
                ::operator delete(head);
                head = next;
            }
        }
    }

    // Sizes round up to 64-byte classes: 200 bytes give (200 + 63) / 64 = 4, a 256-byte block that
    // fits any later frame of class 4. Frames above 63 * 64 = 4032 bytes bypass the lists.
    void* Allocate(std::size_t size) {
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (!kPoolFrames || cls >= kClasses) return ::operator new(size);
        if (void* head = freeLists_[cls]) {
            freeLists_[cls] = *static_cast<void**>(head);
            return head;
        }
        return ::operator new(cls* kGranule);
    }

    // Needs the size passed to Allocate, or the block lands in the wrong class. A free block's
    // first bytes hold the link to the next.
    void Free(void* frame, std::size_t size) {
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (!kPoolFrames || cls >= kClasses) {
            ::operator delete(frame);
            return;
        }
        *static_cast<void**>(frame) = freeLists_[cls];
        freeLists_[cls] = frame;
    }

private:
    std::array<void*, kClasses> freeLists_{};
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    return Pool().Allocate(size);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    Pool().Free(frame, size);
}

void RoutinePromise::WaitAwaiter::await_suspend(Handle) noexcept {
    const Time& time = promise.scheduler->GetApp().GetTime();
    promise.wait = kind;
    promise.suspendedInFrame = time.FrameCount();
    if (kind == WaitKind::GameTime) promise.resumeAt = time.TimeSinceStart() + seconds;
    if (kind == WaitKind::RealTime) promise.resumeAt = time.RealtimeSinceStartup() + seconds;
}

// Returning false resumes the caller at once, for a child that finished in its first step; no
// links are needed then.
bool RoutinePromise::ChildAwaiter::await_suspend(Handle self) noexcept {
    Handle child = this->child.Get();
    child.promise().scheduler = promise.scheduler;
    child.resume();
    if (child.done()) return false;
    child.promise().parent = self;
    promise.child = child;
    promise.wait = WaitKind::Child;
    return true;
}

// Unlinks before rethrowing, so a caller that catches the child's failure can go on as the
// innermost routine.
void RoutinePromise::ChildAwaiter::await_resume() {
    promise.child = {};
    if (child.Valid() && child.Get().promise().failure)
        std::rethrow_exception(child.Get().promise().failure);
}

}  // namespace engine
