#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class App;
class Component;

/// Runs the app's routines: the first step inside Start, later steps once per frame in Step.
class RoutineScheduler {
public:
    explicit RoutineScheduler(App& app) : app_(app) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine's first step now; it keeps running in later frames while it waits.
    RoutineHandle Start(Component* owner, Routine routine);
    /// Stops the routine; a routine that already ended is ignored.
    void Stop(RoutineHandle handle);
    /// Stops every routine the owner started.
    void StopAll(const Component* owner);
    /// Resumes every routine whose wait is over. Routines started during Step wait for the next
    /// one.
    void Step();

    size_t RunningCount() const;
    App& GetApp() { return app_; }

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool running;
        bool stopped;
    };

    bool Ready(const RoutinePromise& promise) const;
    // Resumes handle (the innermost routine of entry index's chain) and climbs to waiting parents.
    void Advance(size_t index, Routine::Handle handle);
    void Halt(Entry& entry);

    App& app_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool hasStopped_ = false;
};

}  // namespace engine
