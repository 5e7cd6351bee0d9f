#pragma once

#include "engine/core/component.h"

namespace engine {

class SceneObject;

/// Fades and gates a subtree: nested groups multiply their alpha and AND their interactable and
/// blocksRaycasts flags. A disabled group has no effect. Alpha does not affect pointer input.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    /// Buttons and toggles below react to the pointer.
    bool interactable = true;
    /// Elements below can be hit by the pointer; off lets touches through to what lies beneath.
    bool blocksRaycasts = true;

    float EffectiveAlpha() const { return AlphaAt(Object()); }
    bool EffectiveInteractable() const { return InteractableAt(Object()); }
    bool EffectiveBlocksRaycasts() const { return BlocksRaycastsAt(Object()); }

    /// Product of the alphas of the groups on the object and its ancestors.
    static float AlphaAt(const SceneObject& object);
    /// Every group on the object and its ancestors is interactable.
    static bool InteractableAt(const SceneObject& object);
    /// Every group on the object and its ancestors blocks raycasts.
    static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
