#pragma once

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace hud {

// The HUD panels' fades: an eased value tween on a canvas group's alpha, owned by the panel's
// object so that it stops with the panel.

/// Seconds a HUD panel takes to fade in or out.
inline constexpr float kPanelFadeDuration = 0.3f;

/// Fades the group's alpha from 0 to 1.
void FadeInPanel(engine::SceneObject& panel, engine::CanvasGroup& group);

/// Fades the group's alpha from 1 to 0, then destroys the panel with everything under it.
void FadeOutAndDestroyPanel(engine::SceneObject& panel, engine::CanvasGroup& group);

}  // namespace hud
