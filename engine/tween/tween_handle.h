#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Tweens;

/// Refers to one running tween. Copies refer to the same tween; once it has completed or been
/// cancelled, or its owner has gone, every call is a quiet no-op, so a handle may be kept freely.
///
/// Handlers live in std::function: keep their captures to one or two pointers (a `this`, a canvas
/// group), which fit libstdc++'s small buffer, so that starting a tween does not touch the heap.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Waits this many seconds of game time before the tween starts moving.
    TweenHandle& SetDelay(float seconds);
    /// Called with each value; for a move, with the eased progress 0..1 after the position is set.
    TweenHandle& OnUpdate(std::function<void(float)> handler);
    /// Called once, after the update handler has received the end value.
    TweenHandle& OnComplete(std::function<void()> handler);
    /// Stops the tween: no handler runs again.
    void Cancel();
    /// Neither completed nor cancelled, and its owner still active.
    bool IsRunning() const;

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, uint32_t slot, uint32_t generation)
        : tweens_(tweens), slot_(slot), generation_(generation) {}

    Tweens* tweens_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
