#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_owner.h"

namespace engine {
namespace {

// Float durations rarely add up exactly in double time; a tween this close to its end is done.
constexpr double kTimeSlack = 1e-5;

}  // namespace

Tweens::Tweens(App& app) : app_(app) {
    hook_ = app_.AddFrameHook(FramePhase::Tweens, [this] { Tick(); });
}

Tweens::~Tweens() {
    app_.RemoveFrameHook(hook_);
}

TweenHandle Tweens::StartValue(TweenOwner& owner, float from, float to, float duration) {
    TweenHandle handle = Start(owner, duration);
    Record& r = records_[handle.slot_];
    r.from = from;
    r.to = to;
    return handle;
}

TweenHandle Tweens::StartMove(TweenOwner& owner, Vector3 to, float duration) {
    TweenHandle handle = Start(owner, duration);
    Record& r = records_[handle.slot_];
    r.isMove = true;
    r.moveTo = to;
    return handle;
}

TweenHandle Tweens::Start(TweenOwner& owner, float duration) {
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Record& r = records_[slot];
    r.state = State::Running;
    r.isMove = false;
    r.began = false;
    r.owner = &owner;
    r.startFrame = app_.GetTime().FrameCount();
    r.elapsed = 0.0;
    r.delay = 0.0f;
    r.duration = duration;
    live_.push_back(slot);
    return TweenHandle(this, slot, r.generation);
}

void Tweens::CancelOwnedBy(const TweenOwner& owner) {
    for (uint32_t slot : live_) {
        Record& r = records_[slot];
        if (r.state == State::Running && r.owner == &owner) End(r);
    }
}

void Tweens::End(Record& record) {
    record.state = State::Ended;
    record.owner = nullptr;
    ++record.generation;
}

Tweens::Record* Tweens::Find(const TweenHandle& handle) {
    if (handle.slot_ >= records_.size()) return nullptr;
    Record& r = records_[handle.slot_];
    return r.state == State::Running && r.generation == handle.generation_ ? &r : nullptr;
}

size_t Tweens::RunningCount() const {
    return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [this](uint32_t slot) {
        return records_[slot].state == State::Running;
    }));
}

void Tweens::Tick() {
    const float dt = app_.GetTime().DeltaTime();
    // Tweens started by a handler during this pass wait for the next frame.
    for (size_t i = 0, n = live_.size(); i < n; ++i) {
        Record& r = records_[live_[i]];
        if (r.state == State::Running) Advance(r, dt);
    }
    Recycle();
}

void Tweens::Advance(Record& r, float dt) {
    SceneObject& object = r.owner->Object();
    // An owner deactivated while its scene was being built never got OnDisable.
    if (!object.ActiveInHierarchy()) {
        End(r);
        return;
    }
    // The frame a tween starts in counts as its time zero.
    if (app_.GetTime().FrameCount() > r.startFrame) r.elapsed += dt;
    if (r.elapsed + kTimeSlack < r.delay) return;
    const double t = std::max(0.0, r.elapsed - r.delay);  // the slack may leave it just below
    const bool done = t + kTimeSlack >= r.duration;
    const float eased = done ? 1.0f : EaseOutExpo(static_cast<float>(t) / r.duration);
    const uint32_t generation = r.generation;
    TweenOwner* owner = r.owner;
    float value;
    if (r.isMove) {
        Transform& transform = object.GetTransform();
        if (!r.began) r.moveFrom = transform.Position();
        transform.SetPosition(done ? r.moveTo : r.moveFrom + (r.moveTo - r.moveFrom) * eased);
        value = eased;
    } else {
        value = done ? r.to : r.from + (r.to - r.from) * eased;
    }
    r.began = true;
    if (r.onUpdate) app_.Guarded(owner, "tween update", [&] { r.onUpdate(value); });
    // The update handler may have cancelled the tween or ended its object.
    if (!done || r.generation != generation) return;
    End(r);
    if (r.onComplete) app_.Guarded(owner, "tween completion", [&] { r.onComplete(); });
}

void Tweens::Recycle() {
    // erase_if tests each slot exactly once, so the test may also free it.
    auto ended = [this](uint32_t slot) {
        Record& r = records_[slot];
        if (r.state != State::Ended) return false;
        r.state = State::Free;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        free_.push_back(slot);
        return true;
    };
    std::erase_if(live_, ended);
}

}  // namespace engine
