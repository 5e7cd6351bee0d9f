/*
 * Each call looks its tween up again by slot and generation; ending a tween raises the generation,
 * so a handle holding 4 no longer matches a reused slot at 5.
 */
#include "engine/tween/tween_handle.h"

#include <utility>

#include "engine/tween/tweens.h"

namespace engine {

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* r = tweens_ ? tweens_->Find(*this) : nullptr) r->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> handler) {
    if (auto* r = tweens_ ? tweens_->Find(*this) : nullptr) r->onUpdate = std::move(handler);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> handler) {
    if (auto* r = tweens_ ? tweens_->Find(*this) : nullptr) r->onComplete = std::move(handler);
    return *this;
}

void TweenHandle::Cancel() {
    // End only marks the record, so a handler may cancel its own tween.
    if (auto* r = tweens_ ? tweens_->Find(*this) : nullptr) tweens_->End(*r);
}

bool TweenHandle::IsRunning() const {
    return tweens_ && tweens_->Find(*this);
}

}  // namespace engine
