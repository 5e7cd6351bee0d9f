#include "engine/backend/sdl/world_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/app.h"
#include "engine/render/box_visuals.h"
#include "engine/render/view_projection.h"

namespace engine {
namespace {

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

WorldRenderer::WorldRenderer(App& app, SDL_Renderer* renderer) : app_(app), renderer_(renderer) {
    vertices_.reserve(2048 * 9);
}

void WorldRenderer::Draw() {
    const Camera* camera = app_.FindObjectOfType<Camera>();
    if (!camera) return;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
    const ViewProjection view(camera->Position(), camera->Rotation(), camera->fieldOfView,
                              {static_cast<float>(width), static_cast<float>(height)});
    backdrop_.Paint(view, look);
    faces_.Paint(app_.Service<BoxVisuals>().Live(), view, look);
    vertices_.clear();
    Append(backdrop_.Triangles());
    Append(faces_.Triangles());
    // Everything here is opaque: copying beats blending, and the interface gets its mode back.
    SDL_BlendMode interfaceMode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &interfaceMode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    SDL_SetRenderDrawBlendMode(renderer_, interfaceMode);
}

void WorldRenderer::Append(std::span<const ScreenVertex> triangles) {
    for (const ScreenVertex& v : triangles)
        vertices_.push_back({{v.position.x, v.position.y},
                             {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), 255},
                             {0.0f, 0.0f}});
}

}  // namespace engine
