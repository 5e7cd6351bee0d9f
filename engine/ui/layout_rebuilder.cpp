#include "engine/ui/layout_rebuilder.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    SceneObject& object = root.Object();
    if (!object.ActiveInHierarchy()) return;
    // Parents first: a group may resize a child whose own group then places its children.
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled())
        group->SetLayout();
    for (SceneObject* child : object.Children())
        if (auto* rect = child->GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rect);
}

}  // namespace engine
