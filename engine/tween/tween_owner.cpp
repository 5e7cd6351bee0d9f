#include "engine/tween/tween_owner.h"

#include "engine/core/app.h"
#include "engine/tween/tweens.h"

namespace engine {

// An owner that never got enabled (its object deactivated while the scene was built) has no
// OnDisable, so the last word is the destructor's; it runs at the end of the frame at the latest.
TweenOwner::~TweenOwner() {
    if (tweens_) tweens_->CancelOwnedBy(*this);
}

void TweenOwner::OnDisable() {
    if (tweens_) tweens_->CancelOwnedBy(*this);
}

}  // namespace engine
