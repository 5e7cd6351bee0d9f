// Every screen stays legible and reachable in a window of any shape: on a portrait phone, in a
// desktop's landscape window and on a phone held sideways, no text of a screen is drawn under
// 12 pixels, and every control a finger can use lies inside the window where a finger reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "car/engine_controller.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "game/scenes/scene_names.h"
#include "tests/game/play_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

constexpr float kSmallestTextPixels = 12.0f;

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}

// Pixels per canvas unit up the text's own vertical axis: the canvas's scale times every local
// scale above it, as the renderer sizes its font.
float PixelsPerUnit(const engine::RectTransform& rect) {
    const engine::Affine2 toCanvas = rect.LocalToCanvas();
    return rect.RootCanvas()->ScaleFactor() * std::hypot(toCanvas.c, toCanvas.d);
}

float SmallestFontSize(const engine::Text& text) {
    float smallest = text.FontSize();
    for (const engine::Text::Run& run : text.Runs()) smallest = std::min(smallest, run.fontSize);
    return smallest;
}

bool TakesThePointer(const engine::SceneObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<const engine::PointerHandler*>(component.get())) return true;
    return false;
}

bool Within(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// The game headless in a window of the case's size, driven through the pointer dispatch.
class Legibility : public ::testing::TestWithParam<WindowSize> {
protected:
    void Start(const std::string& scene, const std::string& input = "") {
        session_.reset();
        driver_.reset();  // the scenes go before the data they point into
        db_ = std::make_unique<engine::AssetDatabase>();
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / 30.0f);
        App().Service<engine::UiSystem>().SetScreenSize(GetParam().width, GetParam().height);
        const PlaySettings options = testing::PlayOptions(scene, data_);
        LoadPlayAssets(options, *db_);
        std::istringstream in(input);
        session_ = std::make_unique<PlaySession>(App(), *db_, options, ParseInputScript(in, "in"));
    }
    ~Legibility() override {
        session_.reset();
        driver_.reset();
    }

    engine::App& App() { return driver_->GetApp(); }
    void Run(double seconds) {
        const double until = App().GetTime().TimeSinceStart() + seconds;
        while (App().GetTime().TimeSinceStart() < until) {
            session_->BeforeFrame();
            driver_->RunFrames(1);
            session_->AfterFrame();
        }
    }
    engine::SceneObject* Find(const std::string& name) { return App().ActiveScene()->Find(name); }
    bool Shown(const std::string& name) {
        const engine::SceneObject* object = Find(name);
        return object && object->ActiveInHierarchy();
    }
    // A finger down and up on the element's centre.
    void Tap(const std::string& name) {
        App().Service<engine::UiSystem>().UpdateLayouts();
        const engine::Vector2 at =
            Find(name)->GetComponent<engine::RectTransform>()->ScreenCenter();
        engine::EventSystem& pointer = App().Service<engine::EventSystem>();
        pointer.PointerDown(at.x, at.y);
        pointer.PointerUp(at.x, at.y);
        pointer.PointerLeave();
        Run(0.1);
    }

    // Every active text of the running scene at 12 pixels or more, and every active element
    // that takes the pointer inside the window and out from under the others.
    void ExpectLegibleAndReachable(const std::string& screen) {
        SCOPED_TRACE(screen);
        App().Service<engine::UiSystem>().UpdateLayouts();
        const float width = static_cast<float>(GetParam().width);
        const float height = static_cast<float>(GetParam().height);
        int texts = 0;
        std::vector<const engine::SceneObject*> controls;
        for (const auto& object : App().ActiveScene()->Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            const auto* rect = object->GetComponent<engine::RectTransform>();
            if (!rect || !rect->RootCanvas()) continue;
            if (const auto* text = object->GetComponent<engine::Text>()) {
                ++texts;
                const float pixels = SmallestFontSize(*text) * PixelsPerUnit(*rect);
                EXPECT_GE(pixels, kSmallestTextPixels - 1e-3f)
                    << object->Name() << " \"" << text->GetText() << "\" under "
                    << object->Parent()->Name();
            }
            if (TakesThePointer(*object)) {
                controls.push_back(object.get());
                for (const engine::Vector2& corner : rect->ScreenCorners()) {
                    EXPECT_TRUE(corner.x >= -0.5f && corner.x <= width + 0.5f &&
                                corner.y >= -0.5f && corner.y <= height + 0.5f)
                        << object->Name() << " has a corner at " << corner.x << ", " << corner.y;
                }
            }
        }
        // A finger on a control's middle reaches it, unless something that takes no finger (a
        // question's dimmed screen, the time slip) covers it on purpose.
        engine::UiSystem& ui = App().Service<engine::UiSystem>();
        for (const engine::SceneObject* control : controls) {
            if (engine::CanvasGroup::AlphaAt(*control) == 0.0f ||
                !engine::CanvasGroup::BlocksRaycastsAt(*control))
                continue;
            const engine::RectTransform* hit =
                ui.Raycast(control->GetComponent<engine::RectTransform>()->ScreenCenter());
            if (!hit || Within(hit->Object(), *control)) continue;
            EXPECT_FALSE(TakesThePointer(hit->Object()))
                << control->Name() << " lies under " << hit->Object().Name();
        }
        EXPECT_GT(texts, 0);
        EXPECT_FALSE(controls.empty());
        EXPECT_FALSE(log_.Contains("[Layout]")) << "an element has no place in a wide window";
    }

    engine::LogCapture log_;
    testing::TempDataFolder data_{"redline_legibility"};
    std::unique_ptr<engine::AssetDatabase> db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
};

TEST_P(Legibility, TheMenuItsStageCardRaceGridAndResetQuestion) {
    Start("MENU_Scene", "0.5 tap ResetProgressButton\n");
    Run(0.3);
    ExpectLegibleAndReachable("stage card");
    Run(0.5);
    ASSERT_TRUE(Shown("ResetConfirm"));
    ExpectLegibleAndReachable("reset question");
    Tap("CancelResetButton");
    Tap("StageCarousel");
    Run(0.5);
    ExpectLegibleAndReachable("race grid");
    // A completed race shows the word and its record on its tile.
    for (int race = 1; race <= 6; ++race) {
        engine::SceneObject* tile = Find("RaceButton" + std::to_string(race));
        ASSERT_NE(tile, nullptr);
        tile->FindChild("CompletedText")->SetActive(true);
        tile->FindChild("BestTime")->SetActive(true);
    }
    ExpectLegibleAndReachable("race grid with records");
}

// Race 1 driven as a careful player would, through the buttons on screen: the revs kept in the
// launch's green through the countdown, each shift at the top of the gear's green. A win shows
// every button of the results.
TEST_P(Legibility, TheRaceScreenItsResultsAndTimeSlip) {
    Start("MAIN_Scene_VORDEL");
    Run(0.3);
    ExpectLegibleAndReachable("race start");
    if (Shown("StartMenuClose")) Tap("StartMenuClose");
    const auto* engine = Find(kPlayerCar)->GetComponent<car::EngineController>();
    ASSERT_NE(engine, nullptr);
    engine::EventSystem& pointer = App().Service<engine::EventSystem>();
    bool held = false;
    bool sawCountdown = false;
    bool sawRace = false;
    for (double waited = 0.0; waited < 60.0 && !Shown("TryAgainButton"); waited += 1.0 / 30.0) {
        App().Service<engine::UiSystem>().UpdateLayouts();
        if (Shown("ThrottleButton")) {
            const bool hold = engine->GetRPM() < 5800.0f;
            const engine::Vector2 at =
                Find("ThrottleButton")->GetComponent<engine::RectTransform>()->ScreenCenter();
            if (hold && !held) pointer.PointerDown(at.x, at.y);
            if (!hold && held) pointer.PointerUp(at.x, at.y);
            held = hold;
            if (!sawCountdown && held) {
                sawCountdown = true;
                ExpectLegibleAndReachable("countdown");
            }
        } else if (held) {
            pointer.PointerLeave();
            held = false;
        }
        if (Shown("UpshiftButton")) {
            if (!sawRace) {
                sawRace = true;
                ExpectLegibleAndReachable("racing");
            }
            if (engine->GetRPM() >= 7600.0f) {
                Tap("UpshiftButton");
                continue;
            }
        }
        Run(1.0 / 30.0);
    }
    ASSERT_TRUE(Shown("TryAgainButton"));
    EXPECT_TRUE(sawCountdown);
    EXPECT_TRUE(sawRace);
    Run(1.0);
    EXPECT_TRUE(Shown("NextButton")) << "the careful player lost";
    ExpectLegibleAndReachable("results");
    // As a win that completes the stage shows it: over the rows, clear of every button.
    Find("StageComplete")->SetActive(true);
    ExpectLegibleAndReachable("stage complete");
    Find("StageComplete")->SetActive(false);
    Tap("TimeSlipButton");
    Run(0.5);
    ExpectLegibleAndReachable("time slip");
}

TEST_P(Legibility, TheWorkshopAndItsDialogue) {
    Start("WORKSHOP_Scene",
          "0.5 tap TalkButton\n"
          "1.0 tap ContinueButton\n"
          "1.5 tap Answer1\n"
          "2.0 tap ContinueButton\n"
          "2.5 tap Answer0\n");
    Run(0.3);
    ExpectLegibleAndReachable("workshop");
    Run(1.0);
    ASSERT_TRUE(Shown("Answer0"));
    ExpectLegibleAndReachable("dialogue");
    Run(1.5);
    ExpectLegibleAndReachable("a job taken");
}

INSTANTIATE_TEST_SUITE_P(Windows, Legibility,
                         ::testing::Values(WindowSize{450, 975}, WindowSize{1280, 720},
                                           WindowSize{844, 390}),
                         redline_testing::PrintedName());

}  // namespace
}  // namespace game
