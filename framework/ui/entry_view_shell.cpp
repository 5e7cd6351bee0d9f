/*
 * Builds the outer object of a list entry, switching it off before adding the rectangle and
 * copying the layout, and leaves its contents to the caller.
 */
#include "framework/ui/entry_view_shell.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace framework {

engine::SceneObject& MakeEntryViewShell(const engine::SceneObject& templateObject,
                                        engine::RectTransform& container) {
    engine::SceneObject& shell =
        container.Object().GetScene().CreateObject(templateObject.Name(), &container.Object());
    // Inactive before anything is added, so no hook runs until the caller shows it.
    shell.SetActive(false);
    auto& rect = shell.AddComponent<engine::RectTransform>();
    // A template without a RectTransform leaves the new rectangle with its initial values.
    if (const auto* model = templateObject.GetComponent<engine::RectTransform>()) {
        rect.SetAnchors(model->AnchorMin(), model->AnchorMax());
        rect.SetPivot(model->Pivot());
        rect.SetSizeDelta(model->SizeDelta());
        // Size delta and anchored position are relative to the anchors, so they are meaningful
        // only with those copied too.
        rect.SetAnchoredPosition(model->AnchoredPosition());
        rect.SetLocalRotation(model->LocalRotation());
        rect.SetLocalScale(model->LocalScale());
    }
    return shell;
}

}  // namespace framework
