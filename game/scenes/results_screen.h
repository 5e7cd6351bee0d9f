#pragma once

#include "engine/core/scene_object.h"

namespace game {

/// Builds the results panel of the race screen on its canvas: hidden until the race ends. Retry
/// and next play the stage being played (progress::CurrentStage).
void BuildResults(engine::SceneObject& canvas);

}  // namespace game
