/*
 * Walks the object tree of each enabled canvas once per frame and turns images, texts and the
 * focus outline into SDL output. DrawObject passes fade and interactability down the tree and
 * hands components to DrawImage or DrawText. Images only queue shapes in shapes_, while texts go
 * to the renderer at once, so DrawText must flush the queue first to keep the painting order.
 * Positions stay in an element's local units until its transform maps them to pixels. Laid-out
 * texts are kept in layouts_ across frames, and frame_ tells which have gone unused.
 */
#include "engine/backend/sdl/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr float kDisabledShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;
constexpr float kMarkInset = 0.25f;
constexpr int64_t kForgetLayoutsAfterFrames = 300;
constexpr int64_t kLayoutSweepEveryFrames = 60;

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// The radii of the disc a radial fill sweeps: a half disc stands on an edge and reaches the
// opposite one.
Vector2 FillRadii(const Image& image, const Rect& r) {
    // A 200 by 100 rectangle gives radii {100, 50} for a full circle, {100, 100} for an even
    // fillOrigin and {200, 50} for an odd one.
    if (image.fillMethod == Image::FillMethod::Radial360) return {r.width * 0.5f, r.height * 0.5f};
    const bool onHorizontalEdge = (image.fillOrigin & 1) == 0;
    return onHorizontalEdge ? Vector2{r.width * 0.5f, r.height} : Vector2{r.width, r.height * 0.5f};
}

}  // namespace

UiRenderer::UiRenderer(App& app, SdlWindow& window, FontLibrary& fonts)
    : ui_(&app.Service<UiSystem>()),
      window_(window),
      renderer_(window.Renderer()),
      fonts_(fonts),
      texts_(renderer_, fonts),
      filler_(renderer_) {
    layouts_.reserve(128);
}

void UiRenderer::SetApp(App& app) {
    ui_ = &app.Service<UiSystem>();
    // Laid-out texts are known by address, which the other app's may share.
    layouts_.clear();
    focusDrawn_ = nullptr;
}

void UiRenderer::Draw() {
    ++frame_;
    texts_.NextFrame();
    filler_.SetPixels(window_.DrawSurface());
    ui_->UpdateLayouts();
    const float screenHeight = static_cast<float>(ui_->ScreenSize().y);
    focusDrawn_ = nullptr;
    {
        const RectTransform::QueryBatch batch;  // nothing moves while drawing
        for (const Canvas* canvas : ui_->Canvases()) {
            if (!canvas->IsActiveAndEnabled()) continue;
            // With a scale of 2 on a screen 1080 pixels high, canvas y 100 lands at 1080 - 2 * 100
            // = 880.
            const float s = canvas->ScaleFactor();
            // Canvas units have y up from the bottom, pixels y down from the top.
            canvasToScreen_ = {s, 0.0f, 0.0f, -s, 0.0f, screenHeight};
            DrawObject(canvas->Object(), {});
        }
        DrawFocus();
    }
    shapes_.Flush(filler_);
    // A layout last used in frame 100 survives the sweep of frame 360 (260 frames idle) and goes
    // in that of frame 420 (320 idle). The keys are not dereferenced, so an entry may outlast its
    // Text until then.
    if (frame_ % kLayoutSweepEveryFrames == 0)
        std::erase_if(layouts_, [this](const auto& entry) {
            return frame_ - entry.second.lastUsed > kForgetLayoutsAfterFrames;
        });
}

// look comes by value, so what a group changes here reaches this object's children but not its
// siblings. The first pass reads all components before anything is drawn, so a CanvasGroup also
// affects images listed before it.
void UiRenderer::DrawObject(const SceneObject& object, Look look) {
    if (!object.ActiveInHierarchy()) return;
    const RectTransform* rect = nullptr;
    const Button* button = nullptr;
    const Toggle* toggle = nullptr;
    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        if (c->IsDestroyed()) continue;
        if (auto* r = ComponentCast<const RectTransform>(c)) rect = r;
        if (auto* b = ComponentCast<const Button>(c); b && b->Enabled()) button = b;
        if (auto* t = ComponentCast<const Toggle>(c); t && t->Enabled()) toggle = t;
        if (auto* group = ComponentCast<const CanvasGroup>(c); group && group->Enabled()) {
            look.alpha *= group->alpha;
            look.interactable = look.interactable && group->interactable;
        }
    }
    if (look.alpha <= 0.0f) return;  // a faded-out group hides everything below it
    if (rect) {
        float shade = 1.0f;
        float alpha = look.alpha;
        // Under a group alpha of 0.8 the images of an unusable button are drawn at 0.4. Only the
        // local alpha takes this cut: texts and children are given look.alpha, so a label is not
        // paled by its button.
        if (button && (!button->interactable || !look.interactable)) {
            shade = kDisabledShade;
            alpha *= kDisabledAlpha;
        } else if (button && button->IsPressed()) {
            shade = kPressedShade;
        }
        const bool markOn = toggle && toggle->IsOn();
        const Affine2 toScreen = canvasToScreen_ * rect->LocalToCanvas();
        // An inactive or fully faded element never gets this far, so its focus has no outline.
        if (rect == ui_->Focus()) {
            focusDrawn_ = rect;
            focusToScreen_ = toScreen;
            focusAlpha_ = look.alpha;
        }
        for (const auto& component : object.Components()) {
            const Component* c = component.get();
            if (c->IsDestroyed() || !c->Enabled()) continue;
            if (auto* image = ComponentCast<const Image>(c))
                DrawImage(*image, *rect, toScreen, alpha, shade, markOn);
            else if (auto* text = ComponentCast<const Text>(c))
                DrawText(*text, *rect, toScreen, look.alpha);
        }
    }
    for (const SceneObject* child : object.Children()) DrawObject(*child, look);
}

void UiRenderer::DrawImage(const Image& image, const RectTransform& rect, const Affine2& toScreen,
                           float alpha, float shade, bool markOn) {
    const Color& c = image.color;
    const float a = c.a * alpha;
    if (Channel(a) == 0) return;
    shapes_.SetTransform(toScreen);
    shapes_.SetColor({c.r * shade, c.g * shade, c.b * shade, a});
    const Rect r = rect.LocalRect();
    const SpriteLook look = SpriteLookOf(image.sprite);
    if (image.type == Image::Type::Filled) {
        const Image::RadialFill fill = image.Fill();
        if (look == SpriteLook::Circle || look == SpriteLook::Ring)
            shapes_.EllipseSector(fill.center, FillRadii(image, r), fill.startDegrees,
                                  fill.sweepDegrees,
                                  look == SpriteLook::Ring ? ShapeBuilder::kRingInner : 0.0f);
        else
            shapes_.RectSector(r, fill.center, fill.startDegrees, fill.sweepDegrees);
    } else {
        shapes_.Sprite(look, r);
    }
    // The mark's shade is chosen from the unshaded colour, so it does not flip while the button is
    // held: a grey of 0.6 keeps its dark mark although the plate is drawn at 0.6 * 0.7 = 0.42. On
    // a 40 by 40 plate the mark is 20 by 20, starting 10 in from each side.
    if (markOn) {
        // Dark marks on light plates, light ones on dark plates.
        const bool light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.5f;
        const float v = light ? 20.0f / 255.0f : 235.0f / 255.0f;
        shapes_.SetColor({v, v, v, a});
        shapes_.FillRect({r.x + r.width * kMarkInset, r.y + r.height * kMarkInset,
                          r.width * (1.0f - 2.0f * kMarkInset),
                          r.height * (1.0f - 2.0f * kMarkInset)});
    }
}

void UiRenderer::DrawFocus() {
    if (!focusDrawn_) return;
    // Pixels per local unit along each axis, so the band is as wide on every element.
    const float sx = Length(focusToScreen_.a, focusToScreen_.b);
    const float sy = Length(focusToScreen_.c, focusToScreen_.d);
    if (sx <= 0.0f || sy <= 0.0f) return;
    const Rect r = focusDrawn_->LocalRect();
    // At 2 pixels per unit the gap is 1.5 units and the band 2, so a 100 by 40 element gets an
    // outer rectangle of 107 by 47.
    const float gx = kFocusGap / sx, gy = kFocusGap / sy;
    const float wx = kFocusWidth / sx, wy = kFocusWidth / sy;
    const Rect outer{r.x - gx - wx, r.y - gy - wy, r.width + 2.0f * (gx + wx),
                     r.height + 2.0f * (gy + wy)};
    shapes_.SetTransform(focusToScreen_);
    shapes_.SetColor({kFocusColor.r, kFocusColor.g, kFocusColor.b, kFocusColor.a * focusAlpha_});
    shapes_.FillRect({outer.x, outer.y, outer.width, wy});
    shapes_.FillRect({outer.x, outer.y + outer.height - wy, outer.width, wy});
    // The side bands stop short of the top and bottom ones, so no corner is covered twice.
    shapes_.FillRect({outer.x, outer.y + wy, wx, outer.height - 2.0f * wy});
    shapes_.FillRect({outer.x + outer.width - wx, outer.y + wy, wx, outer.height - 2.0f * wy});
}

// A new entry starts with pixelsPerUnit 0, which never equals the positive scale DrawText passes,
// so its first use builds the layout. Later insertions into the map do not move the returned
// layout; it stays valid until the sweep in Draw or SetApp erases the entry.
const TextLayout& UiRenderer::LayoutOf(const Text& text, float pixelsPerUnit, float wrapWidth) {
    CachedLayout& cached = layouts_[&text];
    cached.lastUsed = frame_;
    // Keyed by the component's address but checked by content: a new Text at a reused address
    // with other content is laid out afresh.
    if (cached.pixelsPerUnit != pixelsPerUnit || cached.wrapWidth != wrapWidth ||
        cached.fontSize != text.FontSize() || cached.richText != text.RichText() ||
        cached.source != text.GetText()) {
        cached.source.assign(text.GetText());
        cached.fontSize = text.FontSize();
        cached.richText = text.RichText();
        cached.pixelsPerUnit = pixelsPerUnit;
        cached.wrapWidth = wrapWidth;
        cached.layout.Build(text.Runs(), pixelsPerUnit, wrapWidth, fonts_);
    }
    return cached.layout;
}

void UiRenderer::DrawText(const Text& text, const RectTransform& rect, const Affine2& toScreen,
                          float alpha) {
    const uint8_t a = Channel(text.color.a * alpha);
    if (a == 0 || text.Runs().empty()) return;
    // Pixels per local unit along each axis of the element, and its turn on screen (clockwise).
    const float sx = Length(toScreen.a, toScreen.b);
    const float sy = Length(toScreen.c, toScreen.d);
    if (sx <= 0.0f || sy <= 0.0f) return;
    const Rect r = rect.LocalRect();
    const float boxWidth = r.width * sx;
    const float boxHeight = r.height * sy;
    const TextLayout& layout = LayoutOf(text, sy, boxWidth);
    const float angle = std::atan2(toScreen.b, toScreen.a) * (180.0f / 3.14159265358979f);
    // Alpha stays out of the colour and is set on the texture before each copy, so a fading text
    // keeps asking the cache for the same entry.
    const uint32_t rgb = static_cast<uint32_t>(Channel(text.color.r)) << 16 |
                         static_cast<uint32_t>(Channel(text.color.g)) << 8 |
                         static_cast<uint32_t>(Channel(text.color.b));
    const float across = HorizontalFraction(text.alignment);
    // A block taller than its box leaves a negative rest: 70 pixels in a box of 50 at a fraction
    // of 0.5 start at -10 and overflow both edges alike.
    const float top = (boxHeight - layout.Height()) * VerticalFractionFromTop(text.alignment);
    shapes_.Flush(filler_);  // what lies under the text is drawn first
    for (const TextLayout::Piece& piece : layout.Pieces()) {
        const TextCache::Entry* entry = texts_.Get(layout.TextOf(piece), piece.pixelSize, rgb);
        if (!entry) continue;
        const float x = (boxWidth - layout.Lines()[piece.line].width) * across + piece.x;
        const float y = top + piece.y;
        // Pixel offsets from the box's top-left corner are turned back into local units, with y
        // measured down from the top edge, so that the element's transform can place and turn
        // them.
        const Vector2 at = toScreen.Apply({r.x + x / sx, r.y + r.height - y / sy});
        SDL_SetTextureAlphaMod(entry->texture, a);
        // Upright text is put on whole pixels at its rendered size, which keeps it sharp; turned
        // text keeps its fractional position.
        if (std::fabs(angle) < 0.01f) {
            const SDL_Rect dst{static_cast<int>(std::lround(at.x)),
                               static_cast<int>(std::lround(at.y)), entry->width, entry->height};
            SDL_RenderCopy(renderer_, entry->texture, nullptr, &dst);
        } else {
            const SDL_FRect dst{at.x, at.y, static_cast<float>(entry->width),
                                static_cast<float>(entry->height)};
            // SDL would turn the texture around its centre by default, but the position is that of
            // the top-left corner, so the pivot must be there too.
            const SDL_FPoint corner{0.0f, 0.0f};
            SDL_RenderCopyExF(renderer_, entry->texture, nullptr, &dst, angle, &corner,
                              SDL_FLIP_NONE);
        }
    }
}

}  // namespace engine
