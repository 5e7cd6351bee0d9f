#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

inline void PrintTo(const PixelImage::Pixel& p, std::ostream* os) {
    *os << "rgb(" << int{p.r} << ", " << int{p.g} << ", " << int{p.b} << ")";
}

namespace testing {

/// A 200 x 200 offscreen window at a fixed frame time of 0.25 s (exact in binary) showing a
/// running scene with one canvas, one canvas unit per pixel. Canvas points have y up from the
/// bottom; Pixel() turns them into rows of the drawn frame.
class SdlTest : public ::testing::Test {
public:
    static constexpr int kSize = 200;
    static constexpr float kFrame = 0.25f;
    static constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1.0f};
    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    static SdlOptions Options() {
        SdlOptions options;
        options.width = kSize;
        options.height = kSize;
        options.fixedFrameTime = kFrame;
        options.clearColor = kBackground;
        return options;
    }

    /// Clearly not the background: text ink, a shape.
    static bool Ink(PixelImage::Pixel p) { return !Near(p, kBackground, 40); }
    static PixelImage::Pixel Expected(Color c) {
        auto channel = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
        return {channel(c.r), channel(c.g), channel(c.b), 255};
    }
    /// Each channel within tolerance of the colour.
    static bool Near(PixelImage::Pixel p, Color c, int tolerance = 2) {
        const PixelImage::Pixel e = Expected(c);
        return std::abs(p.r - e.r) <= tolerance && std::abs(p.g - e.g) <= tolerance &&
               std::abs(p.b - e.b) <= tolerance;
    }

protected:
    SdlTest() : driver_(Options()) {
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
        canvas_ = &Create("Canvas").AddComponent<Canvas>();
    }

    App& app() { return driver_.GetApp(); }
    RectTransform& root() { return *canvas_->Root(); }
    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return app().ActiveScene()->CreateObject(name, parent);
    }

    /// A UI object whose rectangle is r in its parent's, from the parent's lower-left corner.
    RectTransform& Element(const std::string& name, RectTransform& parent, Rect r) {
        auto& rect = Create(name, &parent.Object()).AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({r.width, r.height});
        rect.SetAnchoredPosition({r.x, r.y});
        return rect;
    }
    Image& Box(const std::string& name, RectTransform& parent, Rect r, Color color) {
        auto& image = Element(name, parent, r).Object().AddComponent<Image>();
        image.color = color;
        return image;
    }
    Text& Label(const std::string& name, RectTransform& parent, Rect r, const std::string& text,
                float size, TextAnchor alignment = TextAnchor::MiddleCenter) {
        auto& label = Element(name, parent, r).Object().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.alignment = alignment;
        label.color = kWhite;
        return label;
    }

    /// Runs one frame and returns what it drew.
    PixelImage Draw() {
        driver_.RunFrames(1);
        return driver_.Capture();
    }

    /// The drawn pixel at a canvas point.
    static PixelImage::Pixel Pixel(const PixelImage& image, float x, float y) {
        return image.At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(kSize - y)));
    }
    SdlDriver driver_;
    Canvas* canvas_ = nullptr;
};

}  // namespace testing
}  // namespace engine
