#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/app_service.h"
#include "engine/core/vector3.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class TweenOwner;

/// The app's tween runner: advances every tween once per frame in FramePhase::Tweens.
///
/// Records live in a pool whose slots are reused, and a record never moves while its handler
/// runs, so a handler may start, cancel or end tweens (its own too) and destroy or deactivate
/// its object. Once the pool has grown to the largest number of tweens alive at one time,
/// starting and running tweens allocates nothing.
class Tweens : public AppService {
public:
    explicit Tweens(App& app);
    ~Tweens() override;

    /// Starts a value tween owned by the owner's object.
    TweenHandle StartValue(TweenOwner& owner, float from, float to, float duration);
    /// Starts a move of the owner's object to a world position.
    TweenHandle StartMove(TweenOwner& owner, Vector3 to, float duration);
    /// Cancels every tween of this owner.
    void CancelOwnedBy(const TweenOwner& owner);

    /// One frame of every tween; run by the frame hook.
    void Tick();

    /// Tweens neither completed nor cancelled.
    size_t RunningCount() const;
    /// Records in the pool, in use or free.
    size_t PoolSize() const { return records_.size(); }

private:
    friend class TweenHandle;

    enum class State : uint8_t { Free, Running, Ended };
    struct Record {
        uint32_t generation = 0;
        State state = State::Free;
        bool isMove = false;
        bool began = false;
        TweenOwner* owner = nullptr;
        int64_t startFrame = 0;
        double elapsed = 0.0;
        float delay = 0.0f;
        float duration = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        Vector3 moveFrom;
        Vector3 moveTo;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };

    TweenHandle Start(TweenOwner& owner, float duration);
    // The handle's record while it runs, else nullptr.
    Record* Find(const TweenHandle& handle);
    // Marks a record ended; its slot is recycled after the current pass, when no handler of it
    // can still be on the stack.
    void End(Record& record);
    void Advance(Record& record, float dt);
    void Recycle();

    App& app_;
    App::HookId hook_;
    std::deque<Record> records_;  // a deque: growing it never moves a record
    std::vector<uint32_t> live_;  // slots in start order, ended ones until Recycle
    std::vector<uint32_t> free_;
};

}  // namespace engine
