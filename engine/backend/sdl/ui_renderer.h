#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl/polygon_filler.h"
#include "engine/backend/sdl/shape_builder.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/backend/sdl/text_layout.h"
#include "engine/core/color.h"
#include "engine/ui/affine2.h"

struct SDL_Renderer;

namespace engine {

class App;
class Canvas;
class FontLibrary;
class Image;
class RectTransform;
class SceneObject;
class SdlWindow;
class Text;
class UiSystem;

/// Draws the user interface of an app: every canvas of UiSystem::Canvases in order, each
/// depth-first over its active objects (children over their parent, later siblings over earlier
/// ones). Images become coloured shapes, radial fills pies or bands, texts come from the text
/// cache, all faded by the canvas groups above them. A held button is drawn darker, one that
/// cannot be used paler, a toggle that is on carries a square mark. The keyboard's focus
/// (UiSystem::Focus) is outlined over everything, a small gap outside its rectangle.
class UiRenderer {
public:
    /// A held button's colour is multiplied by this.
    static constexpr float kPressedShade = 0.7f;
    /// The focus outline: its colour, its width and its gap to the element, in pixels.
    static constexpr Color kFocusColor{0.35f, 0.85f, 1.0f, 1.0f};
    static constexpr float kFocusWidth = 4.0f;
    static constexpr float kFocusGap = 3.0f;

    /// Draws the canvases of the app's UiSystem into the window with the fonts.
    UiRenderer(App& app, SdlWindow& window, FontLibrary& fonts);

    /// Draws the canvases as they are now.
    void Draw();
    /// Draws another app's canvases from now on.
    void SetApp(App& app);

    TextCache& Texts() { return texts_; }

private:
    struct Look {
        float alpha = 1.0f;
        bool interactable = true;
    };
    struct CachedLayout {
        std::string source;
        float fontSize = 0.0f;
        bool richText = true;
        float pixelsPerUnit = 0.0f;
        float wrapWidth = 0.0f;
        int64_t lastUsed = 0;
        TextLayout layout;
    };

    void DrawObject(const SceneObject& object, Look look);
    void DrawImage(const Image& image, const RectTransform& rect, const Affine2& toScreen,
                   float alpha, float shade, bool markOn);
    void DrawText(const Text& text, const RectTransform& rect, const Affine2& toScreen,
                  float alpha);
    const TextLayout& LayoutOf(const Text& text, float pixelsPerUnit, float wrapWidth);
    void DrawFocus();

    UiSystem* ui_;
    SdlWindow& window_;
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextCache texts_;
    ShapeBuilder shapes_;
    PolygonFiller filler_;
    std::unordered_map<const Text*, CachedLayout> layouts_;
    Affine2 canvasToScreen_;
    // Where the focused element was drawn this frame; its outline comes after every canvas.
    const RectTransform* focusDrawn_ = nullptr;
    Affine2 focusToScreen_;
    float focusAlpha_ = 0.0f;
    int64_t frame_ = 0;
};

}  // namespace engine
