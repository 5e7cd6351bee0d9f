/*
 * Fades a HUD panel by tweening a float into its canvas group's alpha; the group must outlive the
 * tween, which holds its address.
 */
#include "hud/panel_fade.h"

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace hud {

void FadeInPanel(engine::SceneObject& panel, engine::CanvasGroup& group) {
    engine::Tween::Value(panel, 0.0f, 1.0f, kPanelFadeDuration)
        .OnUpdate([target = &group](float alpha) { target->alpha = alpha; });
}

void FadeOutAndDestroyPanel(engine::SceneObject& panel, engine::CanvasGroup& group) {
    // Destruction waits for OnComplete, so the panel stays alive through the whole fade.
    engine::Tween::Value(panel, 1.0f, 0.0f, kPanelFadeDuration)
        .OnUpdate([target = &group](float alpha) { target->alpha = alpha; })
        .OnComplete([object = &panel] { object->GetApp().Destroy(*object); });
}

}  // namespace hud
