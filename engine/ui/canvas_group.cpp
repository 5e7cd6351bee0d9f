/*
 * Works out the combined effect of canvas groups by walking from the object itself up through its
 * parents. Nothing is cached, so a changed alpha or flag shows at the next query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

// The enabled group on the object, or nullptr; one group per object is the rule.
const CanvasGroup* GroupOn(const SceneObject& object) {
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    return group && group->Enabled() ? group : nullptr;
}

}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    // Groups of 0.5 and 0.4 give 0.2; with no enabled group the result stays 1.
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (const CanvasGroup* g = GroupOn(*o)) alpha *= g->alpha;
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (const CanvasGroup* g = GroupOn(*o); g && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (const CanvasGroup* g = GroupOn(*o); g && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
