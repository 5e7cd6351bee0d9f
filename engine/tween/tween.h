#pragma once

#include "engine/core/vector3.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class SceneObject;
class TweenOwner;

/// Starts tweens. Every tween belongs to a scene object, runs in game (scaled) time in the tween
/// phase of each frame with the exponential ease-out, and stops quietly when its object is
/// deactivated or destroyed. A tween started on an inactive object does nothing (a warning is
/// logged) and its handle is inert.
///
/// The frame a tween starts in is its time zero: started before the tween phase (in an update, a
/// pointer handler) it reports its start value in that frame; it reports its end value, then
/// completes, in the first frame at least delay + duration of game time later.
///
///     Tween::Value(Object(), 0.0f, 1.0f, 0.3f).OnUpdate([group](float a) { group->alpha = a; });
class Tween {
public:
    /// Animates a float from `from` to `to` over `duration` seconds; the update handler receives
    /// each value, and exactly `to` at the end.
    static TweenHandle Value(SceneObject& owner, float from, float to, float duration);
    /// Moves the object's world position to `to` over `duration` seconds, starting from where it
    /// is when the delay ends, and landing exactly on `to`.
    static TweenHandle Move(SceneObject& target, Vector3 to, float duration);
    /// Cancels every tween the object owns.
    static void CancelAll(SceneObject& owner);

private:
    // The object's owner component, made on first use; nullptr (and a warning) when inactive.
    static TweenOwner* OwnerOf(SceneObject& object);
};

}  // namespace engine
