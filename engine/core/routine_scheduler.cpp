/*
 * Keeps the started routines in a list and resumes those whose wait is over. Each entry owns the
 * outermost frame of a chain of routines awaiting one another; Step finds the innermost, checks
 * its wait and lets Advance resume it and then the parents it unblocks. Stopping only marks an
 * entry, and the list shrinks at the end of Step, so indexes stay valid while routines run.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/component.h"

namespace engine {
namespace {

// Float durations rarely add up exactly in double time; a wait this close to its end is over.
constexpr double kTimeSlack = 1e-5;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_)
        if (!entry.stopped && entry.handle) entry.handle.destroy();
}

// Takes the frame over from the Routine object; an empty one yields the zero handle. The returned
// id may belong to a routine that already ended in its first step, which Stop then ignores.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    handle.promise().scheduler = this;
    const uint64_t id = nextId_++;
    const size_t index = entries_.size();
    entries_.push_back({id, owner, handle, false, false});
    Advance(index, handle);
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Entry& entry : entries_) {
        if (entry.id == handle.id && !entry.stopped) {
            Halt(entry);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Entry& entry : entries_)
        if (entry.owner == owner && !entry.stopped) Halt(entry);
}

// Destroying the outermost frame also destroys the awaiters in it, and with them the frames of
// awaited children.
void RoutineScheduler::Halt(Entry& entry) {
    entry.stopped = true;
    hasStopped_ = true;
    // A routine that stops itself is still on the stack: its frame goes when it suspends.
    if (!entry.running) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::Step() {
    // The count is taken up front, so entries added by a running routine are left for the next
    // Step.
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        if (entries_[i].stopped) continue;
        Routine::Handle innermost = entries_[i].handle;
        while (innermost.promise().child) innermost = innermost.promise().child;
        if (Ready(innermost.promise())) Advance(i, innermost);
    }
    if (hasStopped_) {
        std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
        hasStopped_ = false;
    }
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Ready(const RoutinePromise& p) const {
    const Time& time = app_.GetTime();
    // Even a wait of zero seconds lasts until a later frame. With the slack, a wait due at 2.0 is
    // over at 1.999995 but not at 1.9999.
    const bool laterFrame = time.FrameCount() > p.suspendedInFrame;
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::NextFrame:
            return laterFrame;
        case Routine::WaitKind::GameTime:
            return laterFrame && time.TimeSinceStart() + kTimeSlack >= p.resumeAt;
        case Routine::WaitKind::RealTime:
            return laterFrame && time.RealtimeSinceStartup() + kTimeSlack >= p.resumeAt;
        case Routine::WaitKind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::Advance(size_t index, Routine::Handle handle) {
    // entries_ may grow while the routine runs (it can start routines): index, never a reference.
    entries_[index].running = true;
    handle.resume();
    // A finished child hands control back to the routine that waits for it.
    while (handle.done() && handle.promise().parent && !entries_[index].stopped) {
        handle = handle.promise().parent;
        handle.resume();
    }
    // Looked up only now that no routine code runs any more, as the list may have been reallocated
    // meanwhile.
    Entry& entry = entries_[index];
    entry.running = false;
    if (entry.stopped) {
        if (entry.handle) entry.handle.destroy();
        entry.handle = {};
        return;
    }
    if (!entry.handle.done()) return;
    // Both are copied out first: Halt destroys the frame holding the promise, and the report may
    // run code that changes the list.
    std::exception_ptr failure = entry.handle.promise().failure;
    const Component* owner = entry.owner;
    Halt(entry);
    if (failure) app_.ReportException("routine of " + owner->Describe(), failure);
}

}  // namespace engine
