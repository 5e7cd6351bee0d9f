/*
 * Front door for starting tweens: it finds or adds the object's owner component, then lets the
 * Tweens service do the work with that owner.
 */
#include "engine/tween/tween.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_owner.h"
#include "engine/tween/tweens.h"

namespace engine {
TweenOwner* Tween::OwnerOf(SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        std::string line = "tween not started: ";
        line.append(object.Path()).append(" is inactive");
        Log::Warning(line);
        return nullptr;
    }
    auto* owner = object.GetComponent<TweenOwner>();
    if (!owner) owner = &object.AddComponent<TweenOwner>();
    // Set on every start, because an owner added ahead of time still has a null pointer, and its
    // cancelling on disable needs it.
    owner->tweens_ = &object.GetApp().Service<Tweens>();
    return owner;
}

TweenHandle Tween::Value(SceneObject& owner, float from, float to, float duration) {
    TweenOwner* o = OwnerOf(owner);
    return o ? o->tweens_->StartValue(*o, from, to, duration) : TweenHandle();
}

TweenHandle Tween::Move(SceneObject& target, Vector3 to, float duration) {
    TweenOwner* o = OwnerOf(target);
    return o ? o->tweens_->StartMove(*o, to, duration) : TweenHandle();
}

void Tween::CancelAll(SceneObject& owner) {
    auto* o = owner.GetComponent<TweenOwner>();
    // No owner, or one that never started a tween, means nothing to cancel.
    if (o && o->tweens_) o->tweens_->CancelOwnedBy(*o);
}

}  // namespace engine
