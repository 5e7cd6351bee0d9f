#include "game/window/keyboard_controls.h"

#include <algorithm>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/menu_entry.h"
#include "game/scenes/scene_names.h"
#include "menus/ui_back_to_stage_select.h"
#include "menus/ui_quit_confirm.h"
#include "menus/ui_race_element.h"
#include "menus/ui_select_race.h"
#include "menus/ui_select_stage_scroll.h"
#include "progress/current_stage.h"

namespace game {
namespace {

// A finger's tap at its centre would reach it: on screen, and nothing drawn over it (a question
// in front dims what lies behind and takes its taps).
bool TapReaches(engine::UiSystem& ui, const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Vector2 centre = rect->ScreenCenter();
    const engine::Vector2Int screen = ui.ScreenSize();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= static_cast<float>(screen.x) ||
        centre.y >= static_cast<float>(screen.y))
        return false;
    for (const engine::RectTransform* hit = ui.Raycast(centre); hit;) {
        if (&hit->Object() == &object) return true;
        const engine::SceneObject* parent = hit->Object().Parent();
        hit = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    }
    return false;
}

// Seen and reachable by a finger: active, not faded out, not behind a group that lets taps
// through, not covered.
bool Reachable(engine::UiSystem& ui, const engine::SceneObject& object) {
    return object.ActiveInHierarchy() && engine::CanvasGroup::AlphaAt(object) > 0.01f &&
           engine::CanvasGroup::BlocksRaycastsAt(object) &&
           engine::CanvasGroup::InteractableAt(object) && TapReaches(ui, object);
}

// What Enter may tap, in scene order: buttons that take a press, and the stage strip while it
// takes one.
std::vector<const engine::SceneObject*> Controls(engine::App& app) {
    engine::UiSystem& ui = app.Service<engine::UiSystem>();
    std::vector<const engine::SceneObject*> out;
    for (const engine::Button* button : app.FindObjectsOfType<engine::Button>())
        if (button->IsInteractable() && Reachable(ui, button->Object()))
            out.push_back(&button->Object());
    for (const menus::UI_SelectStageScroll* strip :
         app.FindObjectsOfType<menus::UI_SelectStageScroll>())
        if (strip->_isScrollInteractable->Value() && Reachable(ui, strip->Object()))
            out.insert(out.begin(), &strip->Object());
    return out;
}

// Where Space and Up drive the car rather than tap.
bool InRace(engine::App& app) {
    const engine::Scene* scene = app.ActiveScene();
    const progress::StageSettings* stage = app.Service<progress::CurrentStage>().Get();
    return scene && stage && scene->Name() == stage->gameplayScene;
}

// Each screen's way back, by the name its builder gives it; what a question covers is out of
// reach, so the question's own answer is the one found. The workshop's comes before the
// "BackButton" of its dialogue box, which steps back through the mechanic's lines.
constexpr const char* kWaysBack[] = {"CancelResetButton",  "QuitNoButton", "CloseSlipButton",
                                     "WorkshopBackButton", "BackButton",   "RacesButton"};

// Where a screen's keyboard use begins: the next race after a win, retry after a loss.
constexpr const char* kFirstStops[] = {"NextButton", "TryAgainButton"};

const engine::SceneObject* Named(const std::vector<const engine::SceneObject*>& controls,
                                 std::string_view name) {
    for (const engine::SceneObject* control : controls)
        if (control->Name() == name) return control;
    return nullptr;
}

// On a new screen: a first stop of it; on the grid the first race not won yet, or the first race
// once every one is; else the first control.
const engine::SceneObject* FirstStop(const std::vector<const engine::SceneObject*>& controls) {
    for (const char* name : kFirstStops)
        if (const engine::SceneObject* stop = Named(controls, name)) return stop;
    const engine::SceneObject* firstRace = nullptr;
    for (const engine::SceneObject* control : controls) {
        const auto* race = control->GetComponent<menus::UI_RaceElement>();
        if (!race) continue;
        if (!race->IsCompleted()) return control;
        if (!firstRace) firstRace = control;
    }
    return firstRace ? firstRace : controls.front();
}

const engine::SceneObject* DriveButton(const engine::App& app) {
    for (const char* name : {"ThrottleButton", "UpshiftButton"}) {
        const engine::SceneObject* object =
            app.ActiveScene() ? app.ActiveScene()->Find(name) : nullptr;
        if (object && object->ActiveInHierarchy()) return object;
    }
    return nullptr;
}

}  // namespace

KeyboardControls::KeyboardControls(engine::App& app)
    : app_(app), events_(app.Service<engine::EventSystem>()) {}

void KeyboardControls::OnKey(std::string_view key, bool down) {
    if (key == "Space" || key == "Up") {
        if (!down) {
            if (down_ && !liftNextFrame_) Lift();
            return;
        }
        if (const engine::SceneObject* button = DriveButton(app_))
            Press(*button);
        else if (key == "Space" && !InRace(app_))
            TapFocused();
        return;
    }
    if (!down) return;
    if (key == "Return" || key == "Keypad Enter") {
        TapFocused();
    } else if (key == "Right" || key == "Tab" || key == "Down") {
        MoveFocus(1);
    } else if (key == "Left") {
        MoveFocus(-1);
    }
}

void KeyboardControls::BeforeFrame() {
    // Once the keyboard is in use the focus is outlined, and follows the screens: when its
    // control goes, the first one of the next screen takes it.
    engine::UiSystem& ui = app_.Service<engine::UiSystem>();
    const engine::SceneObject* focused = outlined_ ? Focused() : nullptr;
    ui.SetFocus(focused ? focused->GetComponent<engine::RectTransform>() : nullptr);
    if (!liftNextFrame_ || app_.GetTime().FrameCount() == tapFrame_) return;
    liftNextFrame_ = false;
    Lift();
}

void KeyboardControls::TapFocused() {
    outlined_ = true;
    if (engine::SceneObject* target = Focused()) Tap(*target);
}

void KeyboardControls::Back() {
    const std::vector<const engine::SceneObject*> controls = Controls(app_);
    for (const char* name : kWaysBack) {
        if (const engine::SceneObject* way = Named(controls, name)) {
            Tap(*way);
            return;
        }
    }
    engine::Scene* scene = app_.ActiveScene();
    if (!scene) return;
    if (scene->Name() != kMenuScene) {
        // A race, its results not up yet, goes where the next race is chosen; the workshop goes
        // to the menu.
        if (InRace(app_)) app_.Service<MenuEntry>().AskForRaceGrid();
        app_.LoadScene(kMenuScene);
        return;
    }
    // The grid on its way in, before its BACK can be reached, goes back as BACK would.
    for (menus::UI_SelectRace* grid : app_.FindObjectsOfType<menus::UI_SelectRace>()) {
        const auto* group = grid->Object().GetComponent<engine::CanvasGroup>();
        if (!group || !group->interactable) continue;
        for (menus::UI_BackToStageSelect* way :
             app_.FindObjectsOfType<menus::UI_BackToStageSelect>())
            way->Back();
        return;
    }
    // The stage card, and only while it takes a tap: a race chosen is on its way.
    const bool stageCard =
        std::any_of(controls.begin(), controls.end(), [](const engine::SceneObject* control) {
            return control->GetComponent<menus::UI_SelectStageScroll>() != nullptr;
        });
    if (!stageCard) return;
    for (menus::UI_QuitConfirm* quit : app_.FindObjectsOfType<menus::UI_QuitConfirm>(true))
        quit->Ask();
}

void KeyboardControls::Tap(const engine::SceneObject& target) {
    Press(target);
    // A tap: down in the coming frame, up in the one after.
    liftNextFrame_ = true;
    tapFrame_ = app_.GetTime().FrameCount();
}

engine::SceneObject* KeyboardControls::Focused() {
    const std::vector<const engine::SceneObject*> controls = Controls(app_);
    if (controls.empty()) return nullptr;
    if (std::find(controls.begin(), controls.end(), focus_) == controls.end())
        focus_ = FirstStop(controls);
    return const_cast<engine::SceneObject*>(focus_);
}

void KeyboardControls::MoveFocus(int step) {
    outlined_ = true;
    const std::vector<const engine::SceneObject*> controls = Controls(app_);
    if (controls.empty()) return;
    // Without a focus on this screen yet, the first stop has it: Enter would tap that one.
    auto it = std::find(controls.begin(), controls.end(), focus_);
    if (it == controls.end()) it = std::find(controls.begin(), controls.end(), FirstStop(controls));
    const int n = static_cast<int>(controls.size());
    const int at = static_cast<int>(it - controls.begin()) + step;
    focus_ = controls[static_cast<size_t>(((at % n) + n) % n)];
}

void KeyboardControls::Press(const engine::SceneObject& target) {
    const auto* rect = target.GetComponent<engine::RectTransform>();
    if (!rect) return;
    if (down_) Lift();
    app_.Service<engine::UiSystem>().UpdateLayouts();
    at_ = rect->ScreenCenter();
    events_.PointerMove(at_.x, at_.y);
    events_.PointerDown(at_.x, at_.y);
    down_ = true;
}

void KeyboardControls::Lift() {
    events_.PointerUp(at_.x, at_.y);
    events_.PointerLeave();
    down_ = false;
}

}  // namespace game
