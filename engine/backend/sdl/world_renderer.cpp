/*
 * Projects the app's world through its camera into two batches of screen polygons and fills the
 * backdrop before the faces, so boxes cover sky and ground.
 */
#include "engine/backend/sdl/world_renderer.h"

#include "engine/backend/sdl/sdl_window.h"
#include "engine/camera/camera.h"
#include "engine/core/app.h"
#include "engine/render/box_visuals.h"
#include "engine/render/view_projection.h"

namespace engine {

WorldRenderer::WorldRenderer(App& app, SdlWindow& window)
    : app_(&app), window_(window), filler_(window.Renderer()) {}

bool WorldRenderer::CoversFrame() const {
    return app_->FindObjectOfType<Camera>() != nullptr;
}

void WorldRenderer::Draw() {
    const Camera* camera = app_->FindObjectOfType<Camera>();
    if (!camera) return;
    const Vector2Int size = window_.DrawableSize();
    // A drawable without width or height has no aspect ratio to project with.
    if (size.x <= 0 || size.y <= 0) return;
    const ViewProjection view(camera->Position(), camera->Rotation(), camera->fieldOfView,
                              {static_cast<float>(size.x), static_cast<float>(size.y)});
    const WorldLook& seen = camera->look ? *camera->look : look;
    backdrop_.Paint(view, seen);
    faces_.Paint(app_->Service<BoxVisuals>().Live(), view, seen);
    // Set before both fills on every draw, since a surface kept from an earlier frame may be stale
    // after a resize.
    filler_.SetPixels(window_.DrawSurface());
    filler_.Fill(backdrop_.Polygons());
    filler_.Fill(faces_.Polygons());
}

}  // namespace engine
