#pragma once

#include "engine/backend/sdl/polygon_filler.h"
#include "engine/render/backdrop.h"
#include "engine/render/face_painter.h"
#include "engine/render/world_look.h"

namespace engine {

class App;
class SdlWindow;

/// Draws the app's 3D world through its first enabled Camera (pose, vertical field of view, look,
/// the renderer's output aspect): the sky and ground, then the faces of every live BoxVisual far
/// to near. Without a Camera it draws nothing. The buffers keep their memory between frames.
class WorldRenderer {
public:
    /// Light, haze and the colours behind the world, unless the camera has its own; may change
    /// between frames.
    WorldLook look;

    /// Draws the app's world into the window.
    WorldRenderer(App& app, SdlWindow& window);

    /// Draws the world as it is now.
    void Draw();
    /// Draws another app's world from now on.
    void SetApp(App& app) { app_ = &app; }
    /// Whether Draw covers the whole frame, as it does whenever there is a Camera to look through.
    bool CoversFrame() const;

private:
    App* app_;
    SdlWindow& window_;
    Backdrop backdrop_;
    FacePainter faces_;
    PolygonFiller filler_;
};

}  // namespace engine
