#pragma once

#include <SDL_render.h>

#include <span>
#include <vector>

#include "engine/render/backdrop.h"
#include "engine/render/face_painter.h"
#include "engine/render/world_look.h"

namespace engine {

class App;

/// Draws the app's 3D world through its first enabled Camera (pose, vertical field of view, the
/// renderer's output aspect): the sky and ground, then the faces of every live BoxVisual far to
/// near, all in one SDL_RenderGeometry call. Without a Camera it draws nothing. The buffers keep
/// their memory between frames.
class WorldRenderer {
public:
    /// Light, haze and the colours behind the world; may change between frames.
    WorldLook look;

    /// Draws the app's world with the renderer.
    WorldRenderer(App& app, SDL_Renderer* renderer);

    /// Draws the world as it is now.
    void Draw();

private:
    void Append(std::span<const ScreenVertex> triangles);

    App& app_;
    SDL_Renderer* renderer_;
    Backdrop backdrop_;
    FacePainter faces_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
