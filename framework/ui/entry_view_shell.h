#pragma once

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace framework {

/// Makes an inactive object under container, named like the template's object, whose rectangle
/// takes the template's local layout values (anchors, pivot, size, position, rotation, scale):
/// the outside of a copy of the template, for the caller to fill before it is shown.
engine::SceneObject& MakeEntryViewShell(const engine::SceneObject& templateObject,
                                        engine::RectTransform& container);

}  // namespace framework
