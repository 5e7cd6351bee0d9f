/*
 * Enters the box in the app's BoxVisuals when it is enabled and takes it out when disabled.
 */
#include "engine/render/box_visual.h"

#include "engine/core/app.h"
#include "engine/render/box_visuals.h"

namespace engine {

void BoxVisual::OnEnable() {
    GetApp().Service<BoxVisuals>().Add(*this);
}

void BoxVisual::OnDisable() {
    GetApp().Service<BoxVisuals>().Remove(*this);
}

}  // namespace engine
