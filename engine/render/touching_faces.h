#pragma once

namespace engine {

class SceneObject;

/// Marks as hidden the faces of the object's BoxVisuals that other boxes of the object cover
/// wholly, lying flat against them (alone or together): a painter cannot tell such a face from
/// the outside of the box that covers it. Assumes the boxes do not overlap; marks, never clears.
void HideTouchingFaces(SceneObject& object);

}  // namespace engine
