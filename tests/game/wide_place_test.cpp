// An element with a wide place takes it while its canvas is wide and its own place otherwise,
// following the window as it changes shape.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/ui_build.h"

namespace game::ui {
namespace {

const Place kTall = Place::At({0.5f, 1.0f}, {0.0f, -200.0f}, {1000.0f, 300.0f});
const Place kWide = Place::At({0.0f, 0.0f}, {300.0f, 200.0f}, {600.0f, 400.0f}).Scaled(0.5f);

void ExpectAt(const engine::RectTransform& rect, const Place& place) {
    EXPECT_EQ(rect.AnchorMin(), place.anchorMin);
    EXPECT_EQ(rect.AnchorMax(), place.anchorMax);
    EXPECT_EQ(rect.Pivot(), place.pivot);
    EXPECT_EQ(rect.AnchoredPosition(), place.position);
    EXPECT_EQ(rect.SizeDelta(), place.size);
    EXPECT_EQ(rect.LocalScale(), place.scale);
}

class WidePlaceTest : public ::testing::Test {
protected:
    WidePlaceTest() {
        ui().SetScreenSize(450, 975);
        app().RegisterScene("S", [this](engine::Scene& scene) {
            engine::SceneObject& canvas = MakeCanvas(scene, "Canvas", 0);
            canvas_ = canvas.GetComponent<engine::Canvas>();
            panel_ = &MakeElement(canvas, "Panel", kTall);
            PlaceWhenWide(*panel_, kWide);
            hidden_ = &MakeElement(canvas, "Hidden", kTall);
            PlaceWhenWide(*hidden_, kWide);
            hidden_->SetActive(false);
        });
        app().LoadSceneNow("S");
    }
    engine::App& app() { return driver_.GetApp(); }
    engine::UiSystem& ui() { return app().Service<engine::UiSystem>(); }
    static const engine::RectTransform& Rect(const engine::SceneObject& o) {
        return *o.GetComponent<engine::RectTransform>();
    }

    engine::HeadlessDriver driver_;
    engine::Canvas* canvas_ = nullptr;
    engine::SceneObject* panel_ = nullptr;
    engine::SceneObject* hidden_ = nullptr;
};

struct Shape {
    int width;
    int height;
    bool wide;
};

TEST_F(WidePlaceTest, TheElementFollowsTheWindowBetweenItsTwoPlaces) {
    ExpectAt(Rect(*panel_), kTall);
    const std::vector<Shape> shapes = {{1280, 720, true}, {1080, 2340, false}, {844, 390, true},
                                       {900, 700, true},  {450, 975, false},   {2200, 2340, false},
                                       {2560, 720, true}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        ui().SetScreenSize(s.width, s.height);
        ExpectAt(Rect(*panel_), s.wide ? kWide : kTall);
        // The wide room is whole on screen whenever it is used.
        if (s.wide) {
            EXPECT_GE(canvas_->Size().x, kWideCanvas.x - 0.05f);
            EXPECT_GE(canvas_->Size().y, kWideCanvas.y - 0.05f);
        }
    }
}

// Hidden while the window changed shape, an element takes the place of the shape it is shown in.
TEST_F(WidePlaceTest, AnElementShownLaterTakesThePlaceOfTheWindowItIsShownIn) {
    ui().SetScreenSize(1280, 720);
    hidden_->SetActive(true);
    ExpectAt(Rect(*hidden_), kWide);
    hidden_->SetActive(false);
    ui().SetScreenSize(450, 975);
    hidden_->SetActive(true);
    ExpectAt(Rect(*hidden_), kTall);
}

// A second wide place replaces the first and keeps the place the element was made with.
TEST_F(WidePlaceTest, ASecondWidePlaceKeepsTheFirstTallOne) {
    const Place other = Place::At({1.0f, 1.0f}, {-50.0f, -50.0f}, {80.0f, 80.0f});
    PlaceWhenWide(*panel_, other);
    ExpectAt(Rect(*panel_), kTall);
    ui().SetScreenSize(844, 390);
    ExpectAt(Rect(*panel_), other);
    ui().SetScreenSize(450, 975);
    ExpectAt(Rect(*panel_), kTall);
}

}  // namespace
}  // namespace game::ui
