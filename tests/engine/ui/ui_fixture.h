#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/ui/begin_drag_handler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/end_drag_handler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_click_handler.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_enter_handler.h"
#include "engine/ui/pointer_exit_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

/// Writes "name:Event" for every press, release, click, enter and exit it receives.
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public PointerEnterHandler,
              public PointerExitHandler {
public:
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Add("Down"); }
    void OnPointerUp(const PointerEventData&) override { Add("Up"); }
    void OnPointerClick(const PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("Exit"); }

protected:
    void Add(const char* event) {
        log_.push_back(std::string(Object().Name()).append(":").append(event));
    }
    std::vector<std::string>& log_;
};

/// A Probe that also drags, writing each drag's delta x.
class DragProbe : public Probe, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    using Probe::Probe;
    void OnBeginDrag(const PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(const PointerEventData& e) override {
        Add("Drag");
        log_.back().append(" ").append(std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { Add("EndDrag"); }
};

/// A running scene with a canvas on a 1080 x 2340 screen (one canvas unit per pixel).
class UiTest : public ::testing::Test {
protected:
    static constexpr float kScreenHeight = 2340.0f;

    UiTest() {
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
        canvas_ = &Create("Canvas").AddComponent<Canvas>();
        scaler_ = &canvas_->Object().AddComponent<CanvasScaler>();
    }
    App& app() { return driver_.GetApp(); }
    UiSystem& ui() { return app().Service<UiSystem>(); }
    EventSystem& events() { return app().Service<EventSystem>(); }
    RectTransform& root() { return *canvas_->Root(); }
    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return app().ActiveScene()->CreateObject(name, parent);
    }

    /// A UI object whose rectangle is r in its parent's rectangle, measured from the parent's
    /// lower-left corner (so in canvas units under the root).
    RectTransform& Element(const std::string& name, RectTransform& parent, Rect r) {
        SceneObject& object = Create(name, &parent.Object());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({r.width, r.height});
        rect.SetAnchoredPosition({r.x, r.y});
        return rect;
    }
    /// An element with an Image (a raycast target).
    RectTransform& Panel(const std::string& name, RectTransform& parent, Rect r) {
        RectTransform& rect = Element(name, parent, r);
        rect.Object().AddComponent<Image>();
        return rect;
    }
    Probe& Probed(RectTransform& rect) { return rect.Object().AddComponent<Probe>(log_); }

    /// Screen pixels of a canvas point (y flips).
    static Vector2 Screen(float x, float y) { return {x, kScreenHeight - y}; }
    void Down(Vector2 p) { events().PointerDown(p.x, p.y); }
    void Up(Vector2 p) { events().PointerUp(p.x, p.y); }
    void Move(Vector2 p) { events().PointerMove(p.x, p.y); }
    void Frame() { driver_.RunFrames(1); }
    /// Press and release at a point within one frame.
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
        Frame();
    }

    HeadlessDriver driver_;
    Canvas* canvas_ = nullptr;
    CanvasScaler* scaler_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace engine::testing
